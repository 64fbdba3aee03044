import type { ReactNode } from 'react';
import { IntlProvider } from 'react-intl';
import { Provider } from 'react-redux';
import { BrowserRouter } from 'react-router-dom';
import { RunningRequestsProvider } from '../chat/runningRequests';
import type { AppLocale } from '../i18n/appLocale';
import type { AppStore } from './createAppStore';

/** The provider stack, outermost first: store, messages, running questions, browser-history router. */
export function AppProviders({ store, locale, children }: { store: AppStore; locale: AppLocale; children: ReactNode }) {
  return (
    <Provider store={store}>
      <IntlProvider locale={locale.locale} messages={locale.messages}>
        <RunningRequestsProvider>
          <BrowserRouter basename="/">{children}</BrowserRouter>
        </RunningRequestsProvider>
      </IntlProvider>
    </Provider>
  );
}
