import { useIntl } from 'react-intl';
import { appImage } from '../../shared/images/appImage';
import { FullScreenMessage } from '../../design-system';

/** The page for unknown addresses. */
export function NotFoundPage() {
  const intl = useIntl();
  return (
    <FullScreenMessage
      alert
      imageUrl={appImage}
      imageAlt={intl.formatMessage({ id: 'main.logo' })}
      title={intl.formatMessage({ id: 'main.brand' })}
      subtitle={intl.formatMessage({ id: 'chatConfigs.error.title' })}
      text={intl.formatMessage({ id: 'chatConfigs.error.subtitle' })}
    />
  );
}
