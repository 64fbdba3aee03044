import { FormattedMessage, useIntl } from 'react-intl';
import {
  ChatMessage,
  ChatMessageActions,
  ChatMessageAvatar,
  ChatMessageContent,
  ChatMessageMenu,
  ChatMessageText,
} from '../../design-system';
import { useCurrentAssistant } from '../../store/useCurrentAssistant';
import type { Message } from '../../shared/records/historyRecords';
import { SourcesCitationButton } from '../../sources/SourcesCitationButton';
import { useSources } from '../../sources/useSources';
import { AnswerText } from './AnswerText';
import { avatarOf } from './assistantTexts';
import { LoadingMessage } from './LoadingMessage';
import { MessageActionBar } from './MessageActionBar';
import { MessageFailureNotice } from './MessageFailureNotice';
import { MessageMenu } from './MessageMenu';
import { streamEventLine } from './streamEvents';

export interface BotMessageProps {
  message: Message;
  isLast: boolean;
  previousMessageId?: string;
}

/**
 * An answer: its options menu or action bar, the text with the avatar, the line of its stream
 * event, and the notice of an answer cut before its end.
 */
export function BotMessage({ message, isLast, previousMessageId }: BotMessageProps) {
  const intl = useIntl();
  const assistant = useCurrentAssistant();
  const hasText = message.text !== undefined && message.text !== null && message.text !== '';
  const line = streamEventLine(message.event);
  useSources(message.id);
  return (
    <ChatMessage>
      {!isLast && (
        <ChatMessageMenu>
          <MessageMenu message={message} previousMessageId={previousMessageId} />
        </ChatMessageMenu>
      )}
      {(hasText || !message.event) && (
        <ChatMessageContent
          kind="bot"
          assistiveText={intl.formatMessage({ id: 'messages.bot.assistiveText' }, { bot: assistant.title })}
        >
          <ChatMessageAvatar
            aria-hidden
            avatarUrl={avatarOf(assistant)}
            avatarAlt={intl.formatMessage({ id: 'messages.bot.avatar' })}
          />
          <ChatMessageText data-answer-id={message.id}>
            <AnswerText text={message.text} id={message.id} citationButton={SourcesCitationButton} />
          </ChatMessageText>
        </ChatMessageContent>
      )}
      {line && (
        <LoadingMessage
          icon={<line.Icon width={20} height={20} />}
          text={<FormattedMessage id={line.textId} />}
          pulse={line.pulse}
        />
      )}
      {message.failure === 'interrupted' && (
        <MessageFailureNotice failure="interrupted" id={message.id} previousMessageId={previousMessageId} />
      )}
      {isLast && !message.isTyping && (
        <ChatMessageActions>
          <MessageActionBar message={message} previousMessageId={previousMessageId} />
        </ChatMessageActions>
      )}
    </ChatMessage>
  );
}
