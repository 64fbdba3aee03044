import { afterEach, describe, expect, it, vi } from 'vitest';
import { jwt } from './test-utils/testTokens';
import { exchangeCode, refreshTokens } from './tokenRequests';

const config = { clientId: 'lumentrix-chat', realm: 'r', url: 'https://id.example' };
const exchange = { code: 'the-code-value', codeVerifier: 'the-verifier-value', redirectUri: 'http://127.0.0.1:1/auth' };

function answer(response: Response) {
  const fetch = vi.fn(async (_url: string, _init?: RequestInit) => response);
  vi.stubGlobal('fetch', fetch);
  return fetch;
}

afterEach(() => {
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

describe('token requests', () => {
  it('posts the code exchange form, fields in order, and maps the answer', async () => {
    const access = jwt({ sub: 'u' });
    const fetch = answer(Response.json({ access_token: access, refresh_token: 'r', id_token: 'i', expires_in: 300 }));
    expect(await exchangeCode(config, exchange)).toEqual({ accessToken: access, refreshToken: 'r', idToken: 'i' });
    const [url, init] = fetch.mock.calls[0];
    expect(url).toBe('https://id.example/realms/r/protocol/openid-connect/token');
    expect(init).toEqual({
      method: 'POST',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
      body:
        'grant_type=authorization_code&client_id=lumentrix-chat&code=the-code-value' +
        '&redirect_uri=http%3A%2F%2F127.0.0.1%3A1%2Fauth&code_verifier=the-verifier-value',
    });
  });

  it('reports a refused exchange with the status and body, logging lengths but never the code or verifier', async () => {
    const error = vi.spyOn(console, 'error').mockImplementation(() => {});
    answer(new Response('{"error":"invalid_grant"}', { status: 400, statusText: 'Bad Request' }));
    await expect(exchangeCode(config, exchange)).rejects.toThrow(
      'Token exchange failed: 400 - {"error":"invalid_grant"}',
    );
    expect(error).toHaveBeenCalledWith('Token exchange failed:', {
      status: 400,
      statusText: 'Bad Request',
      body: '{"error":"invalid_grant"}',
      grant_type: 'authorization_code',
      client_id: 'lumentrix-chat',
      redirect_uri: exchange.redirectUri,
      code_length: 14,
      code_verifier_length: 18,
    });
    expect(JSON.stringify(error.mock.calls)).not.toMatch(/the-code-value|the-verifier-value/);
  });

  it('reports a refused refresh with its status only', async () => {
    answer(new Response('secret detail', { status: 400 }));
    await expect(refreshTokens(config, 'rt')).rejects.toThrow(/^Token refresh failed: 400$/);
  });

  it.each([
    ['not JSON', new Response('<html>')],
    ['without an ID token', Response.json({ access_token: jwt({}), refresh_token: 'r' })],
    [
      'with an access token that does not decode',
      Response.json({ access_token: 'opaque', refresh_token: 'r', id_token: 'i' }),
    ],
  ])('refuses an answer %s', async (_, response) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    answer(response);
    await expect(refreshTokens(config, 'rt')).rejects.toThrow(
      'Token refresh failed: the answer holds no usable token set',
    );
  });
});
