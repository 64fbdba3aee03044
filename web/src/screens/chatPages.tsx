// The chat screens; they share this one file, loaded on first use.

export function MultiAssistantPage() {
  return <main className="lmk-main" />;
}

export function SingleAssistantPage() {
  return <main className="lmk-main" />;
}

export function ConversationPage() {
  return <main className="lmk-main" />;
}
