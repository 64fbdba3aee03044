import { memo } from 'react';
import { useAppSelector } from '../../store/hooks';
import { selectMessageById } from '../../chat/historySlice';
import { BotMessage } from './BotMessage';
import { HumanMessage } from './HumanMessage';

export interface MessageItemProps {
  id: string;
  isLast: boolean;
  previousMessageId?: string;
  /** Asks again the question of a message without a whole answer; absent while no question can be sent. */
  onRetry?: (id: string, previousMessageId?: string) => void;
}

/** One message, looked up by its id, so a stream update renders only its own message. */
export const MessageItem = memo(function MessageItem({ id, isLast, previousMessageId, onRetry }: MessageItemProps) {
  const message = useAppSelector((state) => selectMessageById(state, id));
  if (!message) return null;
  const retry = onRetry && (() => onRetry(id, previousMessageId));
  if (message.type === 'bot') return <BotMessage message={message} isLast={isLast} previousMessageId={previousMessageId} onRetry={retry} />;
  if (message.type === 'human') return <HumanMessage message={message} onRetry={retry} />;
  return null;
});
