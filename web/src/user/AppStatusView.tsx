import type { ReactNode } from 'react';
import { useIntl } from 'react-intl';
import { logo } from '../shared/images/logo';
import { FullScreenMessage } from '../design-system';
import type { AccessStatus } from './accessStatus';

const TEXTS = {
  error: { subtitle: 'errors.login.title', text: 'errors.login.subtitle' },
  forbidden: { subtitle: 'errors.forbiddenTitle', text: 'errors.forbiddenText' },
} as const;

/** The children on success; the application's message for an error or a forbidden access. */
export function AppStatusView({ status, children }: { status: Exclude<AccessStatus, 'pending'>; children: ReactNode }) {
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
      text={intl.formatMessage({ id: texts.text })}
    />
  );
}
