import '@testing-library/jest-dom/vitest';
import { act, render, screen } from '@testing-library/react';
import { Suspense } from 'react';
import { IntlProvider } from 'react-intl';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, it, vi } from 'vitest';
import { buildLocale } from '../../i18n/appLocale';
import { fakeApi, signedInStore } from '../test-utils/testServices';
import { ScreenLoadTimeout, lazyScreen } from '../../shared/utils/lazyScreen';
import { AppRouter } from './AppRouter';
import { ErrorBoundary } from '../../shared/ErrorBoundary';

const { locale, messages } = buildLocale('en-US');

// A signed-in user of "acme", whose one assistant "helper" answers its configurations.
const lumentrixApi = fakeApi({
  '/chat-config': { data: { organization_id: 'o-1', llm_apps: [{ id: 'a-1' }] } },
  '/apps/chat-config?llm_app_ids=a-1': { data: [{ slug: 'helper', llm_app_id: 'a-1' }] },
  '/apps/chat-config/helper': { data: { slug: 'helper', llm_app_id: 'a-1' } },
  '/apps/config/a-1': { data: { type: 'CHAT_QUESTION_ANSWERING' } },
});

function renderAt(path: string, node = <AppRouter />) {
  const store = signedInStore({ lumentrixApi: () => lumentrixApi });
  render(
    <Provider store={store}>
      <IntlProvider locale={locale} messages={messages}>
        <MemoryRouter initialEntries={[path]}>{node}</MemoryRouter>
      </IntlProvider>
    </Provider>,
  );
  return store;
}

function Broken(): never {
  throw new Error('render failed');
}

describe('ErrorBoundary', () => {
  it('logs the error and its component stack, and shows the unexpected-error notification', () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    renderAt(
      '/',
      <ErrorBoundary>
        <Broken />
      </ErrorBoundary>,
    );
    expect(screen.getByText('Oops ! An error has occurred.')).toBeInTheDocument();
    expect(screen.getByText('We are working as quickly as possible to resolve the problem.')).toBeInTheDocument();
    expect(screen.queryByRole('button')).toBeNull();
    const logged = errors.mock.calls.map((call) => call[0]);
    expect(logged).toContainEqual(expect.objectContaining({ message: 'render failed' }));
    expect(logged.some((entry) => typeof entry === 'string' && entry.includes('Broken'))).toBe(true);
    errors.mockRestore();
  });
});

describe('routes', () => {
  it.each([
    ['/', 'multi-apps-main'],
    ['/acme/apps', 'multi-apps-main'],
    ['/acme/apps/helper', 'multi-apps-main'],
    ['/acme/app/helper', 'single-app-main'],
    ['/acme/conversations/c-1', 'multi-apps-main'],
  ])('%s shows a chat screen', async (path, id) => {
    renderAt(path);
    // The first visit also loads the screens' script piece.
    expect(await screen.findByRole('main', {}, { timeout: 10_000 })).toHaveAttribute('id', id);
  });

  it.each(['/a/b/c/d', '/auth/', '/acme', '/acme/settings/x'])('%s shows the not-found page', async (path) => {
    renderAt(path);
    expect(await screen.findByText('URL is invalid')).toBeInTheDocument();
  });

  it('/auth shows only the sign-in return page, and detects no channel', async () => {
    const store = renderAt('/auth');
    expect(await screen.findByRole('status')).toHaveClass('lmk-spinner-overlay');
    expect(document.querySelector('.lmk-notifications')).toBeNull();
    expect(store.getState().userContext.channelType).toBeNull();
  });

  it('the route table sets the channel when it mounts', async () => {
    const store = renderAt('/');
    await screen.findByRole('main');
    expect(store.getState().userContext.channelType).toBe('WEB');
  });
});

describe('lazy screens', () => {
  it('fail into the error boundary when the script has not loaded after 120 s', async () => {
    vi.useFakeTimers();
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    const Never = lazyScreen(() => new Promise<never>(() => {}));
    renderAt(
      '/',
      <ErrorBoundary>
        <Suspense fallback={<p>loading</p>}>
          <Never />
        </Suspense>
      </ErrorBoundary>,
    );
    await act(async () => vi.advanceTimersByTime(119_999));
    expect(screen.getByText('loading')).toBeInTheDocument();
    await act(async () => vi.advanceTimersByTime(1));
    expect(screen.getByText('Oops ! An error has occurred.')).toBeInTheDocument();
    expect(errors.mock.calls.map((c) => c[0])).toContainEqual(expect.any(ScreenLoadTimeout));
    errors.mockRestore();
    vi.useRealTimers();
  });
});
