// The start-up session check in desktop mode, with the native bridge, the token endpoint and
// the identity-and-access client played by fakes.
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { jwt } from './test-utils/testTokens';

const now = () => Math.floor(Date.now() / 1000);
const fresh = jwt({ exp: now() + 600, sub: 'u-1', email: 'e@x', organizationId: 'o-1' });
const expiring = jwt({ exp: now() + 30, sub: 'u-1', organizationId: 'o-1' });

let calls: [string, unknown][];
let vault: Record<string, string | null>;
const startRedirectSignIn = vi.fn(async () => {});

beforeEach(() => {
  calls = [];
  vi.resetModules();
  vi.doMock('./redirectSignIn', () => ({ startRedirectSignIn }));
  startRedirectSignIn.mockClear();
  window.isVelto = true;
  window.__VELTO_INTERNALS__ = {
    invoke: async (cmd, args) => {
      calls.push([cmd, args]);
      return cmd === 'get_tokens' ? vault : null;
    },
  };
});
afterEach(() => {
  delete window.isVelto;
  delete window.__VELTO_INTERNALS__;
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

async function start(tokenAnswer: () => Response) {
  const fetch = vi.fn(async (_url: string, _init?: RequestInit) => tokenAnswer());
  vi.stubGlobal('fetch', fetch);
  const get = vi.fn(async () => ({ data: { id: 'u-1', roles: {}, organization: { id: 'o-1', name: 'O' } } }));
  const { testStore } = await import('../app/test-utils/testServices');
  const { initAuthentication } = await import('./sessionOperations');
  const store = testStore({ iamApi: () => ({ get }) as never });
  await store.dispatch(initAuthentication({ channelType: 'DESKTOP' }));
  return { store, fetch, get };
}

const commands = () => calls.map(([cmd]) => cmd);

describe('desktop session check', () => {
  it('a set that save_tokens cannot store ends the wait with its reason, and a retry stores it and loads the profile', async () => {
    vault = { access_token: fresh, refresh_token: 'r', id_token: 'i' };
    let full = true;
    window.__VELTO_INTERNALS__ = {
      invoke: async (cmd, args) => {
        calls.push([cmd, args]);
        if (cmd === 'save_tokens' && full) throw 'No space left on device (os error 28)';
        return cmd === 'get_tokens' ? vault : null;
      },
    };
    const { store, get } = await start(() => new Response('', { status: 500 }));
    await vi.waitFor(() => expect(store.getState().auth.saveFailure).toBe('No space left on device (os error 28)'));
    expect(store.getState().auth.loginPending).toBe(false);
    expect(get).not.toHaveBeenCalled();
    expect(startRedirectSignIn).not.toHaveBeenCalled();
    full = false;
    const { getUserProfileAndSaveTokens } = await import('./sessionOperations');
    await store.dispatch(getUserProfileAndSaveTokens({ tokens: store.getState().auth.tokens! }));
    await vi.waitFor(() => expect(store.getState().auth.authenticated).toBe(true));
    expect(store.getState().auth.saveFailure).toBeNull();
    expect(commands().filter((cmd) => cmd === 'save_tokens')).toHaveLength(2);
  });

  it('without a token file goes to the identity server', async () => {
    vault = { access_token: null, refresh_token: null, id_token: null };
    const { fetch, get } = await start(() => new Response('', { status: 500 }));
    expect(commands()).toEqual(['get_tokens']);
    expect(fetch).not.toHaveBeenCalled();
    expect(get).not.toHaveBeenCalled();
    expect(startRedirectSignIn).toHaveBeenCalledWith(
      { forceLogin: false, idpAlias: undefined },
      expect.objectContaining({ storage: sessionStorage }),
    );
  });

  it('with a usable set sends no token request, saves the same set, then asks for the profile', async () => {
    vault = { access_token: fresh, refresh_token: 'r', id_token: 'i' };
    const { fetch, get, store } = await start(() => new Response('', { status: 500 }));
    await vi.waitFor(() => expect(store.getState().auth.authenticated).toBe(true));
    expect(fetch).not.toHaveBeenCalled();
    expect(calls).toEqual([
      ['get_tokens', {}],
      ['save_tokens', { accessToken: fresh, refreshToken: 'r', idToken: 'i' }],
    ]);
    expect(get).toHaveBeenCalledWith(expect.stringContaining('/v1/users/me'), {
      headers: { Authorization: `Bearer ${fresh}`, 'X-TOVRA-USER-ORGANIZATION-ID': 'o-1', 'X-TOVRA-USER-ID': 'u-1' },
    });
  });

  it('refreshes an expiring token once and saves the new set', async () => {
    vault = { access_token: expiring, refresh_token: 'r', id_token: 'i' };
    const body = { access_token: fresh, refresh_token: 'r2', id_token: 'i2' };
    const { fetch, get } = await start(() => Response.json(body));
    await vi.waitFor(() => expect(get).toHaveBeenCalledOnce());
    expect(fetch).toHaveBeenCalledOnce();
    expect(String(fetch.mock.calls[0][1]?.body)).toBe(
      'grant_type=refresh_token&client_id=lumentrix-chat&refresh_token=r',
    );
    expect(calls.filter(([cmd]) => cmd === 'save_tokens')[0][1]).toEqual({
      accessToken: fresh,
      refreshToken: 'r2',
      idToken: 'i2',
    });
  });

  it('after a refresh answered 400 clears the vault twice, asks no profile and signs in again', async () => {
    vault = { access_token: expiring, refresh_token: 'r', id_token: 'i' };
    const { store, get } = await start(() => new Response('{"error":"invalid_grant"}', { status: 400 }));
    await vi.waitFor(() => expect(startRedirectSignIn).toHaveBeenCalledOnce());
    // get_tokens for the check and again for the refresh.
    expect(commands()).toEqual(['get_tokens', 'get_tokens', 'clear_tokens', 'clear_tokens']);
    expect(get).not.toHaveBeenCalled();
    expect(store.getState().auth.loginPending).toBe(true);
  });
});
