import { afterEach, describe, expect, it, vi } from 'vitest';
import { buildAuthorizationUrl, buildLogoutUrl, buildRedirectUri, pageOrigin } from './authAddresses';
import { generateCodeChallenge, generateRandomString } from './pkce';
import { jwt } from './test-utils/testTokens';
import { decodeToken, isTokenValid } from './tokenClaims';

const config = { clientId: 'lumentrix-chat', realm: 'tovra-r', url: 'https://id.example' };

afterEach(() => vi.restoreAllMocks());

describe('authorization address', () => {
  const base = { redirectUri: 'http://127.0.0.1:5/auth', codeChallenge: 'chal', state: 'st' };

  it('holds the parameters in order, the scope with "+", hint and forcing last', () => {
    const url = new URL(buildAuthorizationUrl(config, { ...base, idpAlias: 'acme-sso', forceLogin: true }));
    expect(`${url.origin}${url.pathname}`).toBe('https://id.example/realms/tovra-r/protocol/openid-connect/auth');
    expect([...url.searchParams.keys()]).toEqual([
      'client_id',
      'response_type',
      'scope',
      'redirect_uri',
      'kc_idp_hint',
      'code_challenge',
      'code_challenge_method',
      'state',
      'prompt',
      'max_age',
    ]);
    expect(url.search).toContain('scope=openid+email+profile');
    expect(url.search).toContain('redirect_uri=http%3A%2F%2F127.0.0.1%3A5%2Fauth');
    expect(Object.fromEntries(url.searchParams)).toMatchObject({
      client_id: 'lumentrix-chat',
      response_type: 'code',
      kc_idp_hint: 'acme-sso',
      code_challenge_method: 'S256',
      prompt: 'login',
      max_age: '0',
    });
  });

  it.each([{}, { idpAlias: '', forceLogin: false }])(
    'leaves out the hint and the forcing when not asked (%o)',
    (extra) => {
      const keys = [...new URL(buildAuthorizationUrl(config, { ...base, ...extra })).searchParams.keys()];
      expect(keys).not.toContain('kc_idp_hint');
      expect(keys).not.toContain('prompt');
      expect(keys).not.toContain('max_age');
    },
  );
});

describe('end-session address', () => {
  it('carries each parameter only when it has a value, in order', () => {
    const full = new URL(buildLogoutUrl(config, { idToken: 'id.t.k', redirectUri: 'http://h/x?y=1', idpAlias: 'a' }));
    expect(full.pathname).toBe('/realms/tovra-r/protocol/openid-connect/logout');
    expect([...full.searchParams]).toEqual([
      ['id_token_hint', 'id.t.k'],
      ['post_logout_redirect_uri', 'http://h/x?y=1'],
      ['kc_idp_hint', 'a'],
    ]);
    expect(buildLogoutUrl(config, {})).toBe('https://id.example/realms/tovra-r/protocol/openid-connect/logout');
  });
});

describe('redirect address', () => {
  it.each([
    [
      { origin: 'http://127.0.0.1:8085', protocol: 'http:', host: '127.0.0.1:8085' },
      undefined,
      'http://127.0.0.1:8085/auth',
    ],
    [
      { origin: 'http://127.0.0.1:8085', protocol: 'http:', host: '127.0.0.1:8085' },
      'popup',
      'http://127.0.0.1:8085/auth?popup',
    ],
    // The desktop program's custom scheme has an opaque origin by the URL rules.
    [{ origin: 'null', protocol: 'velto:', host: 'localhost' }, 'teams', 'velto://localhost/auth?teams'],
  ] as const)('%o with %s', (location, flag, expected) => {
    expect(buildRedirectUri(flag, location)).toBe(expected);
  });

  it('keeps a real origin as it is', () => {
    expect(pageOrigin({ origin: 'velto://localhost', protocol: 'velto:', host: 'localhost' })).toBe(
      'velto://localhost',
    );
  });
});

describe('PKCE values', () => {
  it('makes a 43-character verifier and a 22-character state in the URL-safe alphabet', () => {
    for (let i = 0; i < 50; i += 1) {
      expect(generateRandomString(32)).toMatch(/^[A-Za-z0-9_-]{43}$/);
      expect(generateRandomString(16)).toMatch(/^[A-Za-z0-9_-]{22}$/);
    }
    expect(generateRandomString(32)).not.toBe(generateRandomString(32));
  });

  it('gives base64url(SHA-256(verifier)) as the challenge', async () => {
    // RFC 7636, appendix B.
    expect(await generateCodeChallenge('dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk')).toBe(
      'E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM',
    );
    const challenge = await generateCodeChallenge(generateRandomString(32));
    expect(challenge).toMatch(/^[A-Za-z0-9_-]{43}$/);
  });
});

describe('token claims', () => {
  it('decodes accented claims as UTF-8', () => {
    const claims = decodeToken(jwt({ sub: 'u-1', email: 'hélène.müller@tovra.test', name: 'Zoë Ångström' }));
    expect(claims).toEqual({ sub: 'u-1', email: 'hélène.müller@tovra.test', name: 'Zoë Ångström' });
  });

  it.each(['', 'abc', 'a.!!!.c', `a.${btoa('not json')}.c`, `a.${btoa('42')}.c`, null])(
    'yields nothing for %o',
    (token) => {
      const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
      expect(decodeToken(token)).toBeUndefined();
      expect(warn).toHaveBeenCalledWith('Invalid token format:', expect.anything());
    },
  );

  const now = Date.UTC(2026, 0, 1, 12, 0, 0, 750);
  const nowSeconds = Math.floor(now / 1000);
  it.each([
    ['exp = now + 31', { exp: nowSeconds + 31 }, true],
    ['exp = now + 30', { exp: nowSeconds + 30 }, false],
    ['exp in the past', { exp: nowSeconds - 1 }, false],
    ['exp 0', { exp: 0 }, false],
    ['no exp', { sub: 'u' }, false],
  ])('isTokenValid with %s is %s', (_, claims, valid) => {
    expect(isTokenValid(jwt(claims), now)).toBe(valid);
  });

  it('counts a token that does not decode as expired', () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    expect(isTokenValid('garbage', now)).toBe(false);
  });
});
