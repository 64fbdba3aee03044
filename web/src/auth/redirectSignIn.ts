import { requireAuthConfig, type AuthConfig } from './authConfig';
import { buildAuthorizationUrl, buildRedirectUri } from './authAddresses';
import { generateCodeChallenge, generateRandomString } from './pkce';
import { AUTH_CODE_VERIFIER, AUTH_CONFIG, AUTH_RETURN_URL, AUTH_STATE, SIGN_IN_KEYS } from './sessionKeys';
import type { SignInOptions } from './signInChannels';

export interface RedirectSignInEnv {
  storage: Storage;
  location: Pick<Location, 'origin' | 'protocol' | 'host' | 'pathname' | 'search' | 'assign'>;
  config: AuthConfig;
}

/** Stores the verifier, state and configuration in session storage and sends the page to the identity server. */
export async function startRedirectSignIn(
  { forceLogin, idpAlias }: SignInOptions,
  { storage, location, config }: RedirectSignInEnv,
): Promise<void> {
  requireAuthConfig(config);
  if (storage.getItem(AUTH_CODE_VERIFIER) !== null) {
    console.warn('LoginWithRedirection - Auth already in progress, cleaning up previous attempt');
    for (const key of SIGN_IN_KEYS) storage.removeItem(key);
  }
  storage.setItem(AUTH_RETURN_URL, `${location.pathname}${location.search}`);
  const codeVerifier = generateRandomString(32);
  const codeChallenge = await generateCodeChallenge(codeVerifier);
  const state = generateRandomString(16);
  storage.setItem(AUTH_CODE_VERIFIER, codeVerifier);
  storage.setItem(AUTH_STATE, state);
  storage.setItem(
    AUTH_CONFIG,
    JSON.stringify({ clientId: config.clientId, realm: config.realm, url: config.url } satisfies AuthConfig),
  );
  const redirectUri = buildRedirectUri(undefined, location);
  location.assign(buildAuthorizationUrl(config, { redirectUri, codeChallenge, state, idpAlias, forceLogin }));
}
