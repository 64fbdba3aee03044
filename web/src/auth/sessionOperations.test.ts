// Sign-in and sign-out operations with the popup window, the Teams host and the token endpoint
// played by fakes, and the identity server handed to the store.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { jwt } from './test-utils/testTokens';

const teams = vi.hoisted(() => ({ authenticate: vi.fn(async (_request: { url: string }) => '') }));
const configured = { clientId: 'lumentrix-chat', realm: 'r', url: 'https://id.example' };
vi.mock('@microsoft/teams-js', () => ({
  app: { initialize: async () => {} },
  authentication: { authenticate: teams.authenticate },
}));

const { testStore } = await import('../app/test-utils/testServices');
const { loginWithPopup, loginWithRedirection, loginWithTeams, logout } = await import('./sessionOperations');
const { appConfig } = await import('../config');

const fetch = vi.fn(async (_url: string, _init?: RequestInit) =>
  Response.json({ access_token: jwt({ sub: 'u-1' }), refresh_token: 'r', id_token: 'i' }),
);
beforeEach(() => {
  fetch.mockClear();
  vi.stubGlobal('fetch', fetch);
});
afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

const stateOf = (url: string) => new URL(url).searchParams.get('state');

/** The sign-in popup: answers the opener with the message made from the authorization address. */
function popupAnswers(message: (url: string) => unknown) {
  vi.spyOn(window, 'open').mockImplementation((url) => {
    queueMicrotask(() =>
      window.dispatchEvent(new MessageEvent('message', { data: message(String(url)), origin: window.location.origin })),
    );
    return { closed: false, close: () => {} } as Window;
  });
}

const channels = {
  popup: { operation: loginWithPopup, answer: popupAnswers },
  teams: {
    operation: loginWithTeams,
    answer: (message: (url: string) => unknown) =>
      teams.authenticate.mockImplementation(async ({ url }) => JSON.stringify(message(url))),
  },
};

describe.each(Object.entries(channels))('%s sign-in', (_, { operation, answer }) => {
  const run = () => testStore({ authConfig: () => configured }).dispatch(operation({}));

  it.each([
    ['no code', (url: string) => ({ type: 'AUTH_CODE_RECEIVED', state: stateOf(url) })],
    ['an empty code', (url: string) => ({ type: 'AUTH_CODE_RECEIVED', code: '', state: stateOf(url) })],
    ['a code that is no text', (url: string) => ({ type: 'AUTH_CODE_RECEIVED', code: 7, state: stateOf(url) })],
  ])('with the right state and %s fails with no_code before any request', async (_, message) => {
    answer(message);
    const error = vi.spyOn(console, 'error');
    const result = await run();
    expect(result.payload).toBe('no_code');
    expect(fetch).not.toHaveBeenCalled();
    expect(error).not.toHaveBeenCalled();
  });

  it('with the right state and a code exchanges it', async () => {
    answer((url) => ({ type: 'AUTH_CODE_RECEIVED', code: 'c', state: stateOf(url) }));
    const result = await run();
    expect(result.meta.requestStatus).toBe('fulfilled');
    expect(String(fetch.mock.calls[0][1]?.body)).toMatch(
      /^grant_type=authorization_code&client_id=lumentrix-chat&code=c&/,
    );
  });
});

describe('without an identity server configured', () => {
  it.each([
    ['sign-in', () => loginWithRedirection({})],
    ['sign-out', () => logout({ channelType: 'WEB' })],
  ])('%s fails and nothing leaves the page', async (_, operation) => {
    const key = appConfig.authorizationCookieName!;
    localStorage.setItem(key, '{"accessToken":"a","refreshToken":"r","idToken":"i"}');
    const assign = vi.fn();
    vi.stubGlobal('location', { ...window.location, assign, href: 'http://localhost/x' });
    const store = testStore({ authConfig: () => ({ clientId: 'lumentrix-chat' }) });
    const result = (await store.dispatch(operation() as never)) as unknown as { payload: unknown };
    expect(result.payload).toBe('The identity server is not configured');
    expect(assign).not.toHaveBeenCalled();
    expect(sessionStorage.length).toBe(0);
    expect(localStorage.getItem(key)).not.toBeNull();
  });
});
