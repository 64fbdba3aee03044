// The real application with a handle for the browser tests: the session slice to read, the
// sign-out that no screen offers yet, session checks and refreshes started at once, and API
// requests started together.
import { createRoot } from 'react-dom/client';
import { AppProviders } from '../../src/app/AppProviders';
import { AppRouter } from '../../src/app/components/AppRouter';
import type { ChannelType } from '../../src/shared/channelType';
import { createApp } from '../../src/app/createApp';
import { checkAuthentication, logout, refreshToken } from '../../src/auth/sessionOperations';
import { appLocale } from '../../src/i18n/appLocale';

declare global {
  interface Window {
    authProbe: {
      auth(): ReturnType<typeof store.getState>['auth'];
      channel(): ChannelType | null;
      logout(channelType: ChannelType): Promise<unknown>;
      checksAndRefreshAtOnce(checks: number): Promise<{ type: string; payload: unknown }[]>;
      requestsAtOnce(count: number, path: string, gapMs?: number): void;
    };
  }
}

const { store, iamApi } = createApp();

window.authProbe = {
  auth: () => store.getState().auth,
  channel: () => store.getState().userContext.channelType,
  logout: async (channelType) => (await store.dispatch(logout({ channelType }))).type,
  checksAndRefreshAtOnce: async (checks) => {
    const started = [
      ...Array.from({ length: checks }, () => store.dispatch(checkAuthentication())),
      store.dispatch(refreshToken()),
    ];
    return (await Promise.all(started)).map(({ type, payload }) => ({ type, payload }));
  },
  requestsAtOnce: (count, path, gapMs = 0) => {
    for (let i = 0; i < count; i += 1) setTimeout(() => void iamApi.get(path).catch(() => undefined), i * gapMs);
  },
};

createRoot(document.getElementById('root')!).render(
  <AppProviders store={store} locale={appLocale}>
    <AppRouter />
  </AppProviders>,
);
