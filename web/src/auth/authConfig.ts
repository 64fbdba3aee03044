import type { AppConfig } from '../config';
import type { AuthConfig } from '../store/appServices';

export type { AuthConfig } from '../store/appServices';

/** The identity server of the application's configuration. */
export function getAuthConfig(config: AppConfig): AuthConfig {
  return { clientId: config.authorizationClientId, realm: config.authorizationEnv, url: config.authorizationUrl };
}

/** The address of one OpenID Connect endpoint of the realm ("auth", "token", "logout"). */
export function endpointUrl(config: AuthConfig, endpoint: string): string {
  return `${config.url}/realms/${config.realm}/protocol/openid-connect/${endpoint}`;
}

export class AuthConfigMissing extends Error {
  constructor() {
    super('The identity server is not configured');
    this.name = 'AuthConfigMissing';
  }
}

/** The record, when it names a server, a realm and a client; a sign-in without them cannot start. */
export function requireAuthConfig(config: AuthConfig): Required<AuthConfig> {
  if (!config.url || !config.realm || !config.clientId) throw new AuthConfigMissing();
  return config as Required<AuthConfig>;
}
