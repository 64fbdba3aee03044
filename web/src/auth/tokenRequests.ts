import { endpointUrl, type AuthConfig } from './authConfig';
import { decodeToken } from './tokenClaims';
import type { TokenSet } from '../shared/records/tokenSet';

export interface CodeExchange {
  code: string;
  codeVerifier: string;
  redirectUri: string;
}

/** A token request refused by the identity server, or answered with no usable token set. */
export class TokenRequestError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'TokenRequestError';
  }
}

function post(config: AuthConfig, fields: Record<string, string>): Promise<Response> {
  return fetch(endpointUrl(config, 'token'), {
    method: 'POST',
    headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
    body: new URLSearchParams(fields).toString(),
  });
}

function isText(value: unknown): value is string {
  return typeof value === 'string' && value !== '';
}

/** The token set of a successful answer; an answer without three tokens, or whose access token does not decode, is refused. */
async function readTokenSet(response: Response, failure: string): Promise<TokenSet> {
  const body: unknown = await response.json().catch(() => undefined);
  const { access_token, refresh_token, id_token } = (typeof body === 'object' && body !== null ? body : {}) as Record<
    string,
    unknown
  >;
  if (!isText(access_token) || !isText(refresh_token) || !isText(id_token) || !decodeToken(access_token)) {
    throw new TokenRequestError(`${failure}: the answer holds no usable token set`);
  }
  return { accessToken: access_token, refreshToken: refresh_token, idToken: id_token };
}

/** The authorization-code exchange. */
export async function exchangeCode(
  config: AuthConfig,
  { code, codeVerifier, redirectUri }: CodeExchange,
): Promise<TokenSet> {
  const fields = {
    grant_type: 'authorization_code',
    client_id: config.clientId ?? '',
    code,
    redirect_uri: redirectUri,
    code_verifier: codeVerifier,
  };
  const response = await post(config, fields);
  if (!response.ok) {
    const body = await response.text().catch(() => '');
    console.error('Token exchange failed:', {
      status: response.status,
      statusText: response.statusText,
      body,
      grant_type: fields.grant_type,
      client_id: fields.client_id,
      redirect_uri: fields.redirect_uri,
      code_length: code.length,
      code_verifier_length: codeVerifier.length,
    });
    throw new TokenRequestError(`Token exchange failed: ${response.status} - ${body}`);
  }
  return readTokenSet(response, 'Token exchange failed');
}

/** The refresh grant. */
export async function refreshTokens(config: AuthConfig, refreshToken: string): Promise<TokenSet> {
  const response = await post(config, {
    grant_type: 'refresh_token',
    client_id: config.clientId ?? '',
    refresh_token: refreshToken,
  });
  if (!response.ok) throw new TokenRequestError(`Token refresh failed: ${response.status}`);
  return readTokenSet(response, 'Token refresh failed');
}
