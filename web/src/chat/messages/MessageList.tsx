import { Suspense } from 'react';
import { useIntl } from 'react-intl';
import { lazyScreen, useScreenSettled } from '../../shared/utils/lazyScreen';
import {
  ChatMessage,
  ChatMessageContent,
  ChatMessages,
  ChatMessageText,
  Stack,
  Title,
  TypingIndicator,
} from '../../design-system';
import { useCurrentAssistant } from '../../assistants/useCurrentAssistant';
import { avatarOf } from './assistantTexts';
import { AvatarImage } from './AvatarImage';
import { LiveAnnouncer } from './LiveAnnouncer';
import { Markdown } from './Markdown';
import { StarterList } from './StarterList';

// The messages' components (answers, sources, feedback) load with the first message to show.
const MessageItem = lazyScreen(() => import('./MessageItem').then((m) => m.MessageItem));

/** Whether messages can show at once; asks for their components when `wanted` (there are messages). */
export function useMessageItemsReady(wanted: boolean): boolean {
  return useScreenSettled(MessageItem, wanted) || !wanted;
}

export interface MessageListProps {
  messages: readonly string[];
  typing?: boolean;
  isDisabled?: boolean;
  startPage?: boolean;
  onSend: (query: string) => void;
}

/** The conversation: heading, welcome and starters on a start page, the messages, the typing indicator. */
export function MessageList({ messages, typing, isDisabled, startPage, onSend }: MessageListProps) {
  const intl = useIntl();
  const assistant = useCurrentAssistant();
  const bot = assistant.title;
  const lastId = messages.at(-1);
  return (
    <ChatMessages>
      <Stack>
        <div className="lmk-message__avatar">
          <AvatarImage size="sm" alt={intl.formatMessage({ id: 'messages.bot.avatar' })} src={avatarOf(assistant)} />
        </div>
        <Title level={1} className="tvq-text-center tvq-text-xl">
          {assistant.title}
        </Title>
      </Stack>
      {startPage && (
        <>
          {assistant.welcomeMessage && (
            <ChatMessage>
              <ChatMessageContent kind="bot" assistiveText={intl.formatMessage({ id: 'messages.bot.assistiveText' }, { bot })}>
                <ChatMessageText>
                  <Markdown>{assistant.welcomeMessage}</Markdown>
                </ChatMessageText>
              </ChatMessageContent>
            </ChatMessage>
          )}
          <StarterList starters={assistant.starters} disabled={isDisabled} onSend={onSend} />
        </>
      )}
      {messages.length > 0 && (
        <Suspense fallback={null}>
          {messages.map((id, index) => (
            <MessageItem key={id} id={id} isLast={index === messages.length - 1} previousMessageId={messages[index - 1]} />
          ))}
        </Suspense>
      )}
      <LiveAnnouncer messageId={lastId} />
      {typing && (
        <ChatMessage>
          <div className="tvq-chat-message__content">
            <TypingIndicator aria-label={intl.formatMessage({ id: 'messages.bot.typing' }, { bot })} />
          </div>
        </ChatMessage>
      )}
    </ChatMessages>
  );
}
