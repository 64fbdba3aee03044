import { ArrowPathIcon } from '@heroicons/react/24/outline';
import { useIntl } from 'react-intl';
import { Btn, Notification } from '../../design-system';
import type { MessageFailure } from '../../shared/records/historyRecords';

const TEXTS: Record<MessageFailure, string> = {
  unreachable: 'messages.failure.unreachable',
  refused: 'messages.failure.refused',
  noAssistant: 'messages.failure.noAssistant',
  interrupted: 'messages.failure.interrupted',
  signIn: 'messages.failure.signIn',
};

export interface AnswerFailureNoticeProps {
  failure: MessageFailure;
  status?: number;
  /** Asks the same question again; absent while it cannot be sent. */
  onRetry?: () => void;
}

/** Says, under a question or a cut answer, that no whole answer came, with a way to ask again. */
export function AnswerFailureNotice({ failure, status, onRetry }: AnswerFailureNoticeProps) {
  const intl = useIntl();
  return (
    <Notification
      kind={failure === 'interrupted' ? 'warning' : 'error'}
      role="alert"
      hideCloseButton
      className="lmk-messages__failure"
      title={intl.formatMessage({ id: TEXTS[failure] }, { status: status ?? '' })}
    >
      {failure !== 'noAssistant' && (
        <Btn
          kind="tertiary"
          size="sm"
          className="tvq-mt-5"
          aria-disabled={onRetry ? undefined : true}
          onClick={() => onRetry?.()}
        >
          <ArrowPathIcon width={16} height={16} aria-hidden />
          <span className="tvq-ml-5">{intl.formatMessage({ id: 'messages.failure.retry' })}</span>
        </Btn>
      )}
    </Notification>
  );
}
