import type { ReactNode } from 'react';
import { IntlProvider } from 'react-intl';
import { chooseLanguage, type Catalogue, type Language } from '../../i18n/language';

/** The connectors' language: French when the browser's language begins with "fr", chosen once. */
export const connectorLanguage: Language = chooseLanguage(globalThis.navigator?.language);

/** A message context of the connector's own, apart from the application's catalogue. */
export function ConnectorIntl({ messages, children }: { messages: Catalogue; children: ReactNode }) {
  return (
    <IntlProvider locale={connectorLanguage} messages={messages}>
      {children}
    </IntlProvider>
  );
}
