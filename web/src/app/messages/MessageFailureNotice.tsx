import { useContext } from 'react';
import type { MessageFailure } from '../../shared/records/historyRecords';
import { AnswerFailureNotice } from './AnswerFailureNotice';
import { RetryContext } from './retryContext';

export interface MessageFailureNoticeProps {
  failure: MessageFailure;
  status?: number;
  id: string;
  previousMessageId?: string;
}

/** The failure notice of one message of the list, asking its question again through the list. */
export function MessageFailureNotice({ failure, status, id, previousMessageId }: MessageFailureNoticeProps) {
  const retry = useContext(RetryContext);
  return (
    <AnswerFailureNotice failure={failure} status={status} onRetry={retry && (() => retry(id, previousMessageId))} />
  );
}
