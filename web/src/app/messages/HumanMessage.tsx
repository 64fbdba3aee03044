import { UserIcon } from '@heroicons/react/24/outline';
import { useIntl } from 'react-intl';
import { ChatMessage, ChatMessageAvatar, ChatMessageContent, ChatMessageText } from '../../design-system';
import type { Message } from '../../shared/records/historyRecords';
import { MessageFailureNotice } from './MessageFailureNotice';

/** A question, with what happened under it when it got no answer. */
export function HumanMessage({ message, previousMessageId }: { message: Message; previousMessageId?: string }) {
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
      {message.failure && (
        <MessageFailureNotice
          failure={message.failure}
          status={message.failureStatus}
          id={message.id}
          previousMessageId={previousMessageId}
        />
      )}
    </ChatMessage>
  );
}
