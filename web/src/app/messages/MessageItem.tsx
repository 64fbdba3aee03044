import { memo } from 'react';
import { useAppSelector } from '../../store/hooks';
import { selectMessageById } from '../../chat/historySlice';
import { BotMessage } from './BotMessage';
import { HumanMessage } from './HumanMessage';

export interface MessageItemProps {
  id: string;
  isLast: boolean;
  previousMessageId?: string;
}

/** One message, looked up by its id, so a stream update renders only its own message. */
export const MessageItem = memo(function MessageItem({ id, isLast, previousMessageId }: MessageItemProps) {
  const message = useAppSelector((state) => selectMessageById(state, id));
  if (!message) return null;
  if (message.type === 'bot')
    return <BotMessage message={message} isLast={isLast} previousMessageId={previousMessageId} />;
  if (message.type === 'human') return <HumanMessage message={message} previousMessageId={previousMessageId} />;
  return null;
});
