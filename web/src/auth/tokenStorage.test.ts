import { afterEach, describe, expect, it, vi } from 'vitest';
import { createTokenStorage } from './tokenStorage';

afterEach(() => vi.restoreAllMocks());

function nativeFake(getTokens: () => Promise<unknown>) {
  return {
    getTokens: vi.fn(getTokens) as never,
    saveTokens: vi.fn(async () => {}),
    clearTokens: vi.fn(async () => {
      throw 'vault locked';
    }),
  };
}

describe('token storage in desktop mode', () => {
  const desktop = (native: ReturnType<typeof nativeFake>) =>
    createTokenStorage({ isDesktop: true, native, local: localStorage, key: 'tokens' });

  it.each([
    ['three nulls', { access_token: null, refresh_token: null, id_token: null }, undefined],
    ['no refresh token', { access_token: 'a', refresh_token: '', id_token: 'i' }, undefined],
    ['no answer', null, undefined],
    [
      'a set',
      { access_token: 'a', refresh_token: 'r', id_token: 'i' },
      { accessToken: 'a', refreshToken: 'r', idToken: 'i' },
    ],
    [
      'a set without ID token',
      { access_token: 'a', refresh_token: 'r', id_token: null },
      { accessToken: 'a', refreshToken: 'r' },
    ],
  ])('get_tokens answering %s loads %o', async (_, answer, expected) => {
    expect(await desktop(nativeFake(async () => answer)).loadTokens()).toEqual(expected);
  });

  it('counts a failing get_tokens as no session, with the warning', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(await desktop(nativeFake(async () => Promise.reject('no vault'))).loadTokens()).toBeUndefined();
    expect(warn).toHaveBeenCalledWith(
      'Error while trying to load the tokens from the storage. It will probably force an authentication.',
      'no vault',
    );
  });

  it('saves through save_tokens and starts clear_tokens without failing', async () => {
    const native = nativeFake(async () => null);
    const storage = desktop(native);
    await storage.saveTokens({ accessToken: 'a', refreshToken: 'r', idToken: 'i' });
    expect(native.saveTokens).toHaveBeenCalledWith({ accessToken: 'a', refreshToken: 'r', idToken: 'i' });
    expect(() => storage.clearTokens()).not.toThrow();
    expect(native.clearTokens).toHaveBeenCalledOnce();
    expect(localStorage.length).toBe(0);
  });
});

describe('token storage in the browser', () => {
  const native = nativeFake(async () => null);
  const browser = createTokenStorage({ isDesktop: false, native, local: localStorage, key: 'dev-tokens' });

  it('keeps the JSON text under the configured key, without empty fields, and removes it', async () => {
    await browser.saveTokens({ accessToken: 'a', refreshToken: undefined, idToken: 'i' });
    expect(localStorage.getItem('dev-tokens')).toBe('{"accessToken":"a","idToken":"i"}');
    expect(await browser.loadTokens()).toEqual({ accessToken: 'a', idToken: 'i' });
    browser.clearTokens();
    expect(localStorage.getItem('dev-tokens')).toBeNull();
    expect(await browser.loadTokens()).toBeUndefined();
    expect(native.getTokens).not.toHaveBeenCalled();
  });

  it('counts unreadable text as no session, with the warning', async () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    localStorage.setItem('dev-tokens', '{not json');
    expect(await browser.loadTokens()).toBeUndefined();
    expect(warn).toHaveBeenCalledOnce();
    localStorage.clear();
  });
});
