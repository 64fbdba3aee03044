import type { ReactNode } from 'react';
import { useIntl } from 'react-intl';
import { logo } from '../../shared/images/logo';
import { Btn, FullScreenMessage } from '../../design-system';
import type { AccessStatus } from '../../user/accessStatus';

const TEXTS = {
  error: { subtitle: 'errors.login.title', text: 'errors.login.subtitle' },
  forbidden: { subtitle: 'errors.forbiddenTitle', text: 'errors.forbiddenText' },
  sessionNotSaved: { subtitle: 'errors.sessionNotSaved.title', text: 'errors.sessionNotSaved.text' },
} as const;

export interface AppStatusViewProps {
  status: Exclude<AccessStatus, 'pending'>;
  children: ReactNode;
  /** What went wrong, for a session that could not be saved. */
  reason?: string;
  /** Tries again what failed, for a session that could not be saved. */
  onRetry?: () => void;
}

/**
 * The children on success; the application's message for an error, a forbidden access, or a
 * session that could not be saved (with its reason and a retry).
 */
export function AppStatusView({ status, children, reason, onRetry }: AppStatusViewProps) {
  const intl = useIntl();
  if (status === 'success') return children;
  const texts = TEXTS[status];
  return (
    <FullScreenMessage
      alert
      gradient
      imageUrl={logo}
      imageAlt={intl.formatMessage({ id: 'main.logo' })}
      title={intl.formatMessage({ id: 'main.brand' })}
      subtitle={intl.formatMessage({ id: texts.subtitle })}
      text={intl.formatMessage({ id: texts.text }, { reason: reason ?? '' })}
    >
      {status === 'sessionNotSaved' && onRetry && (
        <Btn kind="primary" className="tvq-mt-10" onClick={onRetry}>
          {intl.formatMessage({ id: 'errors.sessionNotSaved.retry' })}
        </Btn>
      )}
    </FullScreenMessage>
  );
}
