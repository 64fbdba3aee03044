import { Suspense, useCallback, useRef } from 'react';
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
import { useCurrentAssistant } from '../../store/useCurrentAssistant';
import { useAppDispatch } from '../../store/hooks';
import { useStore } from 'react-redux';
import type { RootState } from '../../store/storeTypes';
import { removeMessage, selectMessageById } from '../../chat/historySlice';
import { avatarOf } from './assistantTexts';
import { AvatarImage } from './AvatarImage';
import { LiveAnnouncer } from './LiveAnnouncer';
import { LazyMarkdown } from '../../shared/markdown/LazyMarkdown';
import { RetryContext } from './retryContext';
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

/**
 * Asks again the question of a message that got no whole answer: a failed question is taken back
 * and sent anew, a cut answer stays and its question is sent again. One function for the list's
 * life, so the messages do not render again when the page does.
 */
function useRetry(onSend: (query: string) => void) {
  const dispatch = useAppDispatch();
  const store = useStore<RootState>();
  const send = useRef(onSend);
  send.current = onSend;
  return useCallback(
    (id: string, previousMessageId?: string) => {
      const state = store.getState();
      const message = selectMessageById(state, id);
      const question =
        message?.type === 'human'
          ? message
          : previousMessageId === undefined
            ? undefined
            : selectMessageById(state, previousMessageId);
      if (!message || typeof question?.text !== 'string') return;
      if (message.type === 'human') dispatch(removeMessage(id));
      send.current(question.text);
    },
    [dispatch, store],
  );
}

/** The conversation: heading, welcome and starters on a start page, the messages, the typing indicator. */
export function MessageList({ messages, typing, isDisabled, startPage, onSend }: MessageListProps) {
  const intl = useIntl();
  const assistant = useCurrentAssistant();
  const bot = assistant.title;
  const lastId = messages.at(-1);
  const retry = useRetry(onSend);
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
              <ChatMessageContent
                kind="bot"
                assistiveText={intl.formatMessage({ id: 'messages.bot.assistiveText' }, { bot })}
              >
                <ChatMessageText>
                  <LazyMarkdown>{assistant.welcomeMessage}</LazyMarkdown>
                </ChatMessageText>
              </ChatMessageContent>
            </ChatMessage>
          )}
          <StarterList starters={assistant.starters} disabled={isDisabled} onSend={onSend} />
        </>
      )}
      {messages.length > 0 && (
        <RetryContext.Provider value={isDisabled ? undefined : retry}>
          <Suspense fallback={null}>
            {messages.map((id, index) => (
              <MessageItem
                key={id}
                id={id}
                isLast={index === messages.length - 1}
                previousMessageId={messages[index - 1]}
              />
            ))}
          </Suspense>
        </RetryContext.Provider>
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
