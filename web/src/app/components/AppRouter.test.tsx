import { createRoot } from 'react-dom/client';
import { IntlProvider } from 'react-intl';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router-dom';
import { expect, it, vi } from 'vitest';
import { buildLocale } from '../../i18n/appLocale';
import { fakeApi, signedInStore } from '../test-utils/testServices';
import { AppRouter } from './AppRouter';

const { locale, messages } = buildLocale('en-US');

// React holds back the content of a lazy boundary for 300 ms after its placeholder showed; the
// route table must not wait for that once its script is there. The first render of the route
// table in this file, so its script is loaded here for the first time.
it('shows the route table as soon as its script has loaded', async () => {
  await import('./AppRoutes');
  // Rendered as the page does, outside the test renderer's act, which would wait for the script
  // itself; React's work runs on setImmediate, which keeps running, held content on setTimeout.
  const environment = globalThis as { IS_REACT_ACT_ENVIRONMENT?: boolean };
  const actEnvironment = environment.IS_REACT_ACT_ENVIRONMENT;
  environment.IS_REACT_ACT_ENVIRONMENT = false;
  vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
  const root = createRoot(document.body.appendChild(document.createElement('div')));
  try {
    const store = signedInStore({ lumentrixApi: () => fakeApi({}) });
    root.render(
      <Provider store={store}>
        <IntlProvider locale={locale} messages={messages}>
          <MemoryRouter initialEntries={['/']}>
            <AppRouter />
          </MemoryRouter>
        </IntlProvider>
      </Provider>,
    );
    // The route table's context provider sets the channel when it mounts; held content would
    // wait for a timer that never fires here, however long this waits.
    for (
      const deadline = Date.now() + 10_000;
      store.getState().userContext.channelType !== 'WEB' && Date.now() < deadline;
    ) {
      await new Promise<void>((resolve) => setImmediate(resolve));
    }
    expect(store.getState().userContext.channelType).toBe('WEB');
  } finally {
    root.unmount();
    vi.useRealTimers();
    environment.IS_REACT_ACT_ENVIRONMENT = actEnvironment;
  }
});
