import { ChatContent, ChatPage } from '../design-system';
import { useSendMessage } from '../chat/useSendMessage';
import { ChatFooter } from './messages/ChatFooter';
import { MessageList } from './messages/MessageList';

export interface ChatLayoutProps {
  conversationEntityId?: string;
  conversationId?: string;
  messages: readonly string[];
  typing?: boolean;
  isDisabled?: boolean;
  enableStopStream?: boolean;
  messageId?: string;
  requestId?: string;
  interactive?: boolean;
  startPage?: boolean;
  webSearchEnabled: boolean;
  setWebSearchEnabled: (value: boolean) => void;
  onSendMessage?: (query: string) => void;
}

/** The chat area of the chat pages: the message list and, when the conversation goes on, the footer. */
export function ChatLayout({
  conversationEntityId,
  conversationId,
  messages,
  typing = false,
  isDisabled = false,
  enableStopStream = false,
  messageId,
  requestId,
  interactive = false,
  startPage = false,
  webSearchEnabled,
  setWebSearchEnabled,
  onSendMessage,
}: ChatLayoutProps) {
  const { send, stopStream } = useSendMessage({ conversationEntityId, conversationId, onSendMessage, webSearchEnabled });
  const sendQuery = (query: string) => void send(query);
  return (
    <ChatPage>
      <ChatContent>
        <MessageList messages={messages} typing={typing} isDisabled={isDisabled} startPage={startPage} onSend={sendQuery} />
        {interactive && (
          <ChatFooter
            enableStopStream={enableStopStream}
            isDisabled={isDisabled}
            messageId={messageId}
            requestId={requestId}
            webSearchEnabled={webSearchEnabled}
            setWebSearchEnabled={setWebSearchEnabled}
            send={sendQuery}
            stopStream={stopStream}
          />
        )}
      </ChatContent>
    </ChatPage>
  );
}
