// The real application with a handle for the browser tests: the session slice to read, and
// the sign-out that no screen offers yet.
import { createRoot } from 'react-dom/client';
import '../../src/config/api';
import { AppProviders } from '../../src/app/AppProviders';
import { AppRouter } from '../../src/app/components/AppRouter';
import type { ChannelType } from '../../src/app/enums';
import { store } from '../../src/app/store/store';
import { logout } from '../../src/auth/sessionOperations';
import { appLocale } from '../../src/i18n/appLocale';

declare global {
  interface Window {
    authProbe: {
      auth(): ReturnType<typeof store.getState>['auth'];
      channel(): ChannelType | null;
      logout(channelType: ChannelType): Promise<unknown>;
    };
  }
}

window.authProbe = {
  auth: () => store.getState().auth,
  channel: () => store.getState().userContext.channelType,
  logout: async (channelType) => (await store.dispatch(logout({ channelType }))).type,
};

createRoot(document.getElementById('root')!).render(
  <AppProviders store={store} locale={appLocale}>
    <AppRouter />
  </AppProviders>,
);
