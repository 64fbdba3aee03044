import { ConfigErrorView } from '../assistants/ConfigErrorView';

// The chat screens; they share this one file, loaded on first use.

export function MultiAssistantPage() {
  return (
    <ConfigErrorView>
      <main className="lmk-main" />
    </ConfigErrorView>
  );
}

export function SingleAssistantPage() {
  return (
    <ConfigErrorView>
      <main className="lmk-main" />
    </ConfigErrorView>
  );
}

export function ConversationPage() {
  return (
    <ConfigErrorView>
      <main className="lmk-main" />
    </ConfigErrorView>
  );
}
