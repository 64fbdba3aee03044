import { afterEach, describe, expect, it, vi } from 'vitest';
import { waitForPopupResult } from './popupSignIn';
import { startRedirectSignIn } from './redirectSignIn';
import { finishRedirectReturn, popupMessage, teamsOutcome } from './signInReturn';

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('popup wait', () => {
  function popupFake() {
    return {
      closed: false,
      close: vi.fn(function (this: { closed: boolean }) {
        this.closed = true;
      }),
    };
  }
  const post = (data: unknown, origin = window.location.origin) =>
    window.dispatchEvent(new MessageEvent('message', { data, origin }));

  it('ignores messages from another origin or without a type, then takes the code', async () => {
    const popup = popupFake();
    const removed = vi.spyOn(window, 'removeEventListener');
    const result = waitForPopupResult(popup);
    post({ type: 'AUTH_CODE_RECEIVED', code: 'forged', state: 's' }, 'https://evil.example');
    post({ code: 'no-type', state: 's' });
    post('AUTH_CODE_RECEIVED');
    post({ type: 'AUTH_CODE_RECEIVED', code: 'c', state: 's' });
    await expect(result).resolves.toEqual({ code: 'c', state: 's' });
    expect(popup.close).toHaveBeenCalledOnce();
    expect(removed).toHaveBeenCalledWith('message', expect.any(Function));
  });

  it('fails with the error of an AUTH_ERROR message', async () => {
    const popup = popupFake();
    const result = waitForPopupResult(popup);
    post({ type: 'AUTH_ERROR', error: 'no_code' });
    await expect(result).rejects.toThrow('no_code');
    expect(popup.close).toHaveBeenCalledOnce();
  });

  it('fails with "Popup closed by user" within a second of the popup closing, and stops its timer', async () => {
    vi.useFakeTimers();
    const popup = popupFake();
    const result = waitForPopupResult(popup);
    result.catch(() => {});
    vi.advanceTimersByTime(2_000);
    popup.closed = true;
    vi.advanceTimersByTime(1_000);
    await expect(result).rejects.toThrow('Popup closed by user');
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe('return messages', () => {
  it.each([
    ['error=access_denied&code=c', { type: 'AUTH_ERROR', error: 'access_denied' }, { failure: 'access_denied' }],
    ['state=s', { type: 'AUTH_ERROR', error: 'no_code' }, { failure: 'no_code' }],
    ['code=c&state=s&iss=x', { type: 'AUTH_CODE_RECEIVED', code: 'c', state: 's' }, { code: 'c', state: 's' }],
  ])('%s', (query, popup, teams) => {
    expect(popupMessage(new URLSearchParams(query))).toEqual(popup);
    expect(teamsOutcome(new URLSearchParams(query))).toEqual(teams);
  });
});

describe('redirect sign-in', () => {
  const config = { clientId: 'lumentrix-chat', realm: 'r', url: 'https://id.example' };
  function env(storage = new Map<string, string>()) {
    const location = {
      origin: 'velto://localhost',
      protocol: 'velto:',
      host: 'localhost',
      pathname: '/acme/apps',
      search: '?q=1',
      assign: vi.fn(),
    };
    const store = {
      getItem: (key: string) => storage.get(key) ?? null,
      setItem: (key: string, value: string) => void storage.set(key, value),
      removeItem: (key: string) => void storage.delete(key),
    } as Storage;
    return { storage, location, run: (c = config) => startRedirectSignIn({}, { storage: store, location, config: c }) };
  }

  it('stores the four keys and sends the page to the authorization address', async () => {
    const { storage, location, run } = env();
    await run();
    expect(Object.fromEntries(storage)).toEqual({
      authReturnUrl: '/acme/apps?q=1',
      authCodeVerifier: expect.stringMatching(/^[\w-]{43}$/),
      authState: expect.stringMatching(/^[\w-]{22}$/),
      authConfig: '{"clientId":"lumentrix-chat","realm":"r","url":"https://id.example"}',
    });
    const url = new URL(location.assign.mock.calls[0][0]);
    expect(url.searchParams.get('redirect_uri')).toBe('velto://localhost/auth');
    expect(url.searchParams.get('state')).toBe(storage.get('authState'));
  });

  it('cleans up an attempt that never came back', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { storage, run } = env(
      new Map([
        ['authCodeVerifier', 'old'],
        ['authState', 'old'],
        ['authReturnUrl', '/old'],
      ]),
    );
    await run();
    expect(warn).toHaveBeenCalledWith('LoginWithRedirection - Auth already in progress, cleaning up previous attempt');
    expect(storage.get('authCodeVerifier')).not.toBe('old');
    expect(storage.get('authReturnUrl')).toBe('/acme/apps?q=1');
  });

  it('does not leave for an identity server that is not configured', async () => {
    const { storage, location, run } = env();
    await expect(run({ clientId: 'lumentrix-chat', realm: undefined, url: undefined } as never)).rejects.toThrow(
      'The identity server is not configured',
    );
    expect(location.assign).not.toHaveBeenCalled();
    expect(storage.size).toBe(0);
  });
});

describe('redirect return address', () => {
  it.each([
    ['/acme/apps?q=1', '/acme/apps?q=1'],
    ['/', '/'],
    [null, '/'],
    ['//evil.example/path', '/'],
    ['/\\evil.example', '/'],
    ['/\t/evil.example', '/'],
    ['https://evil.example/', '/'],
    ['acme/apps', '/'],
    ['', '/'],
    [' /acme', '/'],
  ])('goes back to %j as %j, and forgets it', (stored, expected) => {
    const storage = new Map<string, string>(stored === null ? [] : [['authReturnUrl', stored]]);
    const store = {
      getItem: (key: string) => storage.get(key) ?? null,
      setItem: (key: string, value: string) => void storage.set(key, value),
      removeItem: (key: string) => void storage.delete(key),
    };
    expect(finishRedirectReturn(undefined, store)).toBe(expected);
    expect(storage.has('authReturnUrl')).toBe(false);
  });
});
