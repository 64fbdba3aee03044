import { UserIcon } from '@heroicons/react/24/outline';
import { useIntl } from 'react-intl';
import { ChatMessage, ChatMessageAvatar, ChatMessageContent, ChatMessageText } from '../../design-system';
import type { Message } from '../../shared/records/historyRecords';
import { AnswerFailureNotice } from './AnswerFailureNotice';

/** A question, with what happened under it when it got no answer. */
export function HumanMessage({ message, onRetry }: { message: Message; onRetry?: () => void }) {
  const intl = useIntl();
  return (
    <ChatMessage>
      <ChatMessageContent kind="human" assistiveText={intl.formatMessage({ id: 'messages.human.assistiveText' })}>
        <ChatMessageAvatar
          className="lmk-messages__human-avatar"
          aria-hidden
          customElement={<UserIcon width={20} height={20} />}
        />
        <ChatMessageText>{typeof message.text === 'string' ? message.text : ''}</ChatMessageText>
      </ChatMessageContent>
      {message.failure && <AnswerFailureNotice failure={message.failure} status={message.failureStatus} onRetry={onRetry} />}
    </ChatMessage>
  );
}
