import { useNavigate } from 'react-router-dom';
import { ChatContent, ChatMessages, ChatPage } from '../design-system';
import { ErrorBoundary } from '../app/components/ErrorBoundary';
import { ConfigErrorView } from '../assistants/ConfigErrorView';
import { useRouteInfo } from '../app/hooks/useRouteInfo';
import { useAppDispatch, useAppSelector } from '../app/store/hooks';
import { generateId } from '../app/utils/generateId';
import { conversationPath } from '../app/utils/paths';
import { useCurrentAssistant } from '../assistants/useCurrentAssistant';
import { selectConversationById, selectMessageById, selectMessageIds, startConversation } from '../chat/historySlice';
import { useWebSearchChoice } from '../chat/useWebSearchChoice';
import { ChatLayout } from './ChatLayout';

// The chat screens; they share this one file, loaded on first use.

const NO_MESSAGES: string[] = [];

function useLastMessage(ids: readonly string[]) {
  const lastId = ids.at(-1);
  return useAppSelector((state) => (lastId === undefined ? undefined : selectMessageById(state, lastId)));
}

export function MultiAssistantPage() {
  const dispatch = useAppDispatch();
  const navigate = useNavigate();
  const assistant = useCurrentAssistant();
  const organizationSlug = useAppSelector((state) => state.userContext.organization?.slug ?? '');
  const { webSearchEnabled, setWebSearchEnabled } = useWebSearchChoice();
  // The key in force when the user sends names the new conversation.
  const conversationEntityId = generateId();
  const onSendMessage = () => {
    dispatch(
      startConversation({
        id: conversationEntityId,
        llmAppId: assistant.llmAppId ?? '',
        llmAppTitle: assistant.title,
        messages: [],
        interactive: true,
        loaded: false,
        modifiedAt: new Date().toISOString(),
        inUse: true,
        webSearch: webSearchEnabled,
      }),
    );
    navigate(conversationPath(organizationSlug, conversationEntityId));
  };
  return (
    <ConfigErrorView>
      <main className="lmk-main" id="multi-apps-main">
        <ErrorBoundary>
          <ChatLayout
            messages={NO_MESSAGES}
            interactive
            startPage
            conversationEntityId={conversationEntityId}
            webSearchEnabled={webSearchEnabled}
            setWebSearchEnabled={setWebSearchEnabled}
            onSendMessage={onSendMessage}
          />
        </ErrorBoundary>
      </main>
    </ConfigErrorView>
  );
}

export function SingleAssistantPage() {
  const messages = useAppSelector(selectMessageIds);
  const typing = useAppSelector((state) => state.history.messages.typing);
  const last = useLastMessage(messages);
  const { webSearchEnabled, setWebSearchEnabled } = useWebSearchChoice();
  return (
    <ConfigErrorView>
      <main className="lmk-main" id="single-app-main">
        <ErrorBoundary>
          <ChatLayout
            messages={messages}
            typing={typing}
            conversationEntityId={last?.conversationId}
            conversationId={last?.conversationId}
            enableStopStream={last?.isTyping === true}
            isDisabled={last?.isTyping === true || typing}
            messageId={last?.id}
            requestId={last?.requestId}
            interactive
            startPage
            webSearchEnabled={webSearchEnabled}
            setWebSearchEnabled={setWebSearchEnabled}
          />
        </ErrorBoundary>
      </main>
    </ConfigErrorView>
  );
}

export function ConversationPage() {
  const { conversationId: routeId } = useRouteInfo();
  const conversation = useAppSelector((state) => (routeId === undefined ? undefined : selectConversationById(state, routeId)));
  const messages = conversation?.messages ?? NO_MESSAGES;
  const last = useLastMessage(messages);
  const loading = useAppSelector((state) => Boolean(state.loader['history/getConversationMessages']));
  const { webSearchEnabled, setWebSearchEnabled } = useWebSearchChoice();
  return (
    <ConfigErrorView>
      <main className="lmk-main" id="multi-apps-main">
        <ErrorBoundary>
          {loading ? (
            <ChatPage>
              <ChatContent>
                <ChatMessages>
                  <div className="tvq-chat-message__skeleton" />
                </ChatMessages>
              </ChatContent>
            </ChatPage>
          ) : (
            <ChatLayout
              conversationEntityId={routeId}
              conversationId={conversation?.conversationId}
              messages={messages}
              typing={conversation?.isTyping === true}
              interactive={conversation?.interactive === true}
              enableStopStream={last?.isTyping === true}
              isDisabled={last?.isTyping === true || conversation?.isTyping === true}
              messageId={last?.id}
              requestId={last?.requestId}
              webSearchEnabled={webSearchEnabled}
              setWebSearchEnabled={setWebSearchEnabled}
            />
          )}
        </ErrorBoundary>
      </main>
    </ConfigErrorView>
  );
}
