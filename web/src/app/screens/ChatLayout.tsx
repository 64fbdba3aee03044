import { useCallback, useRef, useState } from 'react';
import cx from 'classnames';
import { useScreenSize } from '../../shared/hooks/useScreenSize';
import { useAppSelector } from '../../store/hooks';
import { useCurrentAssistant } from '../../store/useCurrentAssistant';
import { ConfigErrorView } from './ConfigErrorView';
import { useKeptChat } from '../../chat/useKeptChat';
import { useSendMessage } from '../../chat/useSendMessage';
import { ChatContent, ChatPage, Splitter, SplitterPanel, Title } from '../../design-system';
import { ChatFooter } from '../messages/ChatFooter';
import { MessageList } from '../messages/MessageList';
import { SidePanelHost, type SidePanelHostPresence } from './SidePanelHost';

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

export const SIDE_PANEL_SIZE = 35;

/**
 * The chat area of the chat pages: the message list with, when the conversation goes on, the
 * footer, beside the side panel when it is open. A small screen with the panel open shows only
 * the panel.
 */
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
  // Set at mount from `startPage`, cleared by the first send, never set again.
  const [startLayout, setStartLayout] = useState(startPage);
  const beforeSend = useCallback(
    (query: string) => {
      setStartLayout(false);
      onSendMessage?.(query);
    },
    [onSendMessage],
  );
  const { send, stopStream } = useSendMessage({
    conversationEntityId,
    conversationId,
    onSendMessage: beforeSend,
    webSearchEnabled,
  });
  const sendQuery = (query: string) => void send(query);
  const draftReader = useRef<() => string>(() => '');
  const initialDraft = useKeptChat({ conversationEntityId, conversationId, draftReader });
  const panelOpened = useAppSelector((state) => state.main.sidePanel.opened);
  const { smallDevice } = useScreenSize();
  // The host moves to the first panel when the chat panel goes away on a small screen.
  const hostPresence = useRef<SidePanelHostPresence>({ current: 0 }).current;
  const { title } = useCurrentAssistant();
  const chatShown = !(smallDevice && panelOpened);
  return (
    <ConfigErrorView>
      <Splitter>
        {chatShown && (
          <SplitterPanel>
            <ChatPage>
              <ChatContent className={cx({ 'lmk-main__chat-content--top': startLayout })}>
                <MessageList
                  messages={messages}
                  typing={typing}
                  isDisabled={isDisabled}
                  startPage={startPage}
                  onSend={sendQuery}
                />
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
                    initialDraft={initialDraft}
                    draftReader={draftReader}
                  />
                )}
              </ChatContent>
            </ChatPage>
          </SplitterPanel>
        )}
        {panelOpened && (
          <SplitterPanel size={SIDE_PANEL_SIZE}>
            {/* The page keeps its heading while the panel covers the chat. */}
            {!chatShown && (
              <Title level={1} className="tvq-visually-hidden">
                {title}
              </Title>
            )}
            <SidePanelHost conversationId={conversationId} presence={hostPresence} />
          </SplitterPanel>
        )}
      </Splitter>
    </ConfigErrorView>
  );
}
