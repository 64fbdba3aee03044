// The popup and Teams sign-ins up to the code exchange, with the popup window, the Teams host
// and the token endpoint played by fakes.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { jwt } from './testTokens';

const teams = vi.hoisted(() => ({ authenticate: vi.fn(async (_request: { url: string }) => '') }));
vi.mock('@microsoft/teams-js', () => ({
  app: { initialize: async () => {} },
  authentication: { authenticate: teams.authenticate },
}));
vi.mock('./authConfig', async (original) => ({
  ...(await original<typeof import('./authConfig')>()),
  getAuthConfig: () => ({ clientId: 'lumentrix-chat', realm: 'r', url: 'https://id.example' }),
}));

const { createAppStore } = await import('../app/store/createAppStore');
const { loginWithPopup, loginWithTeams } = await import('./sessionOperations');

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
  const run = () => createAppStore().dispatch(operation({}));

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
    expect(String(fetch.mock.calls[0][1]?.body)).toMatch(/^grant_type=authorization_code&client_id=lumentrix-chat&code=c&/);
  });
});
