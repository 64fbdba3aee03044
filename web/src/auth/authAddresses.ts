import { endpointUrl, type AuthConfig } from './authConfig';

export interface AuthorizationOptions {
  redirectUri: string;
  codeChallenge: string;
  state: string;
  idpAlias?: string;
  forceLogin?: boolean;
}

export interface LogoutOptions {
  idToken?: string;
  redirectUri?: string;
  idpAlias?: string;
}

/** Query flags of the sign-in return address. */
export type ReturnFlag = 'popup' | 'teams';

type PageLocation = Pick<Location, 'origin' | 'protocol' | 'host'>;

/**
 * The page's origin. For a custom scheme such as the desktop program's `velto://localhost` the
 * URL rules give "null", so the origin is spelt from the scheme and host.
 */
export function pageOrigin(location: PageLocation = window.location): string {
  return location.origin && location.origin !== 'null' ? location.origin : `${location.protocol}//${location.host}`;
}

export function buildRedirectUri(flag?: ReturnFlag, location: PageLocation = window.location): string {
  const uri = `${pageOrigin(location)}/auth`;
  return flag ? `${uri}?${flag}` : uri;
}

export function buildAuthorizationUrl(config: AuthConfig, options: AuthorizationOptions): string {
  const query = new URLSearchParams();
  query.append('client_id', config.clientId ?? '');
  query.append('response_type', 'code');
  query.append('scope', 'openid email profile');
  query.append('redirect_uri', options.redirectUri);
  if (options.idpAlias) query.append('kc_idp_hint', options.idpAlias);
  query.append('code_challenge', options.codeChallenge);
  query.append('code_challenge_method', 'S256');
  query.append('state', options.state);
  if (options.forceLogin) {
    query.append('prompt', 'login');
    query.append('max_age', '0');
  }
  return `${endpointUrl(config, 'auth')}?${query}`;
}

export function buildLogoutUrl(config: AuthConfig, options: LogoutOptions): string {
  const query = new URLSearchParams();
  if (options.idToken) query.append('id_token_hint', options.idToken);
  if (options.redirectUri) query.append('post_logout_redirect_uri', options.redirectUri);
  if (options.idpAlias) query.append('kc_idp_hint', options.idpAlias);
  const text = query.toString();
  return text ? `${endpointUrl(config, 'logout')}?${text}` : endpointUrl(config, 'logout');
}
