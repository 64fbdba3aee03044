import type { AuthConfig } from './authConfig';
import { pageOrigin } from './authAddresses';
import type { PopupMessage } from './popupSignIn';
import { NO_CODE_REASON } from './signInChannels';
import { AUTH_CODE_VERIFIER, AUTH_CONFIG, AUTH_ERROR, AUTH_RETURN_URL, AUTH_STATE } from './sessionKeys';
import type { TokenSet } from '../shared/records/tokenSet';

const NO_CODE_FAILURE = 'No authorization code received from the authorization server.';
const STATE_MISMATCH_FAILURE = 'The state received does not match the state of the sign-in.';

export interface RedirectReturnEnv {
  storage: Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;
  /** The redirect address of the sign-in: the page origin followed by "/auth". */
  redirectUri: string;
  /** auth/exchangeCodeForTokens; rejects with the failure text. */
  exchange(args: { config: AuthConfig; code: string; codeVerifier: string; redirectUri: string }): Promise<TokenSet>;
  saveTokens(tokens: TokenSet): Promise<void>;
}

function text(error: unknown): string {
  return error instanceof Error ? error.message : String(error);
}

function forgetSignIn(storage: RedirectReturnEnv['storage']) {
  storage.removeItem(AUTH_CODE_VERIFIER);
  storage.removeItem(AUTH_CONFIG);
  storage.removeItem(AUTH_STATE);
}

/** Checks the return of a redirect sign-in and exchanges its code; the failure text, or nothing. */
export async function redirectReturn(query: URLSearchParams, env: RedirectReturnEnv): Promise<string | undefined> {
  const { storage } = env;
  const error = query.get('error');
  if (error !== null) return `Error received in the authentification process by the authorization server: ${error}`;
  const code = query.get('code');
  if (!code) return NO_CODE_FAILURE;
  const configText = storage.getItem(AUTH_CONFIG);
  if (configText === null) return 'Authentication config missing in session storage.';
  const codeVerifier = storage.getItem(AUTH_CODE_VERIFIER);
  if (codeVerifier === null) return 'Authentication code verifier missing in session storage.';
  const state = query.get('state');
  if (state === null || state !== storage.getItem(AUTH_STATE)) {
    forgetSignIn(storage);
    return STATE_MISMATCH_FAILURE;
  }
  let tokens: TokenSet;
  try {
    const config = JSON.parse(configText) as AuthConfig;
    tokens = await env.exchange({ config, code, codeVerifier, redirectUri: env.redirectUri });
  } catch (failure) {
    console.error(failure);
    return `Error when trying to exchange the code to get token. Error ${text(failure)}`;
  } finally {
    forgetSignIn(storage);
  }
  try {
    await env.saveTokens(tokens);
  } catch (failure) {
    return text(failure);
  }
  return undefined;
}

/** Records a failure and gives the address to go back to, removing it from session storage. */
export function finishRedirectReturn(failure: string | undefined, storage: RedirectReturnEnv['storage']): string {
  if (failure !== undefined) {
    console.error('Error in the authentication process', failure);
    storage.setItem(AUTH_ERROR, failure);
  }
  const returnUrl = storage.getItem(AUTH_RETURN_URL);
  storage.removeItem(AUTH_RETURN_URL);
  return appPath(returnUrl);
}

/**
 * A path of this application: one that starts with exactly one "/" (a backslash counts as one,
 * as browsers read it); "//host/..." and anything else give "/".
 */
export function appPath(path: string | null): string {
  if (path === null || !/^\/(?![/\\])[^\t\n\r]*$/.test(path)) return '/';
  return path;
}

/** The message the popup posts to its opener. */
export function popupMessage(query: URLSearchParams): PopupMessage {
  const error = query.get('error');
  if (error !== null) return { type: 'AUTH_ERROR', error };
  const code = query.get('code');
  if (!code) return { type: 'AUTH_ERROR', error: NO_CODE_REASON };
  return { type: 'AUTH_CODE_RECEIVED', code, state: query.get('state') ?? '' };
}

/** Inside the popup: reports to the opener on the page's own origin, then closes. */
export function popupReturn(query: URLSearchParams, win: Window = window) {
  win.opener?.postMessage(popupMessage(query), pageOrigin(win.location));
  win.close();
}

/** What the Teams return page reports: a failure reason, or the code and state. */
export function teamsOutcome(query: URLSearchParams): { failure: string } | { code: string; state: string | null } {
  const error = query.get('error');
  if (error !== null) return { failure: error };
  const code = query.get('code');
  if (!code) return { failure: NO_CODE_REASON };
  return { code, state: query.get('state') };
}
