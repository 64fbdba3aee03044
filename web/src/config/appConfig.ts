import { operatorHosts as hosts } from './operatorHosts';

export interface AppConfig {
  authorizationClientId?: string;
  authorizationEnv?: string;
  authorizationUrl?: string;
  authorizationResource?: string;
  authorizationCookieName?: string;
  domain?: string;
  organizationCookieName?: string;
  lumentrixApiHost?: string;
  lumentrixWorkflowGatewayApiHost?: string;
  lumentrixFilesHost?: string;
  iamApiHost?: string;
  connectHost?: string;
  connectSiHost?: string;
  datastoreApiHost?: string;
}

export type PageEnv = Record<string, unknown>;

/** `window.env` keys read in the "local" stage, by configuration key. */
const localKeys: Record<keyof AppConfig, string> = {
  authorizationClientId: 'AUTHORIZATION_CLIENT_ID',
  authorizationEnv: 'AUTHORIZATION_ENV',
  authorizationResource: 'AUTHORIZATION_RESOURCE',
  authorizationUrl: 'AUTHORIZATION_URL',
  authorizationCookieName: 'AUTHORIZATION_COOKIE_NAME',
  connectHost: 'CONNECT_HOST',
  connectSiHost: 'CONNECT_SI_HOST',
  datastoreApiHost: 'DATASTORE_API_HOST',
  domain: 'DOMAIN',
  iamApiHost: 'IAM_API_HOST',
  organizationCookieName: 'ORGANIZATION_COOKIE_NAME',
  lumentrixApiHost: 'LUMENTRIX_API_HOST',
  lumentrixFilesHost: 'LUMENTRIX_FILES_HOST',
  lumentrixWorkflowGatewayApiHost: 'LUMENTRIX_WORKFLOW_GATEWAY_API_HOST',
};

function gatewayStage(gateway: string, prefix: string, files: string, workflow: string): AppConfig {
  return {
    connectHost: `${gateway}${prefix}/connect`,
    connectSiHost: `${gateway}${prefix}/connect-si`,
    datastoreApiHost: `${gateway}${prefix}/datastore`,
    iamApiHost: `${gateway}${prefix}/iam`,
    lumentrixApiHost: `${gateway}${prefix}/lumentrix`,
    lumentrixWorkflowGatewayApiHost: workflow,
    lumentrixFilesHost: files,
  };
}

export const stages: Record<'dev' | 'preprod' | 'prod', AppConfig> = {
  dev: {
    authorizationClientId: 'lumentrix-chat',
    authorizationEnv: 'tovra-dev',
    authorizationResource: 'lumentrix-platform',
    authorizationUrl: hosts.stagingIdentityServer,
    authorizationCookieName: 'dev-tokens',
    organizationCookieName: 'dev-organization',
    domain: hosts.stagingDomain,
    ...gatewayStage(hosts.stagingGateway, '/dev', hosts.filesDev, `${hosts.stagingGateway}/dev/lumentrix-workflow`),
  },
  preprod: {
    authorizationClientId: 'lumentrix-chat',
    authorizationEnv: 'tovra-preprod',
    authorizationResource: 'lumentrix-platform',
    authorizationUrl: hosts.stagingIdentityServer,
    authorizationCookieName: 'preprod-tokens',
    organizationCookieName: 'preprod-organization',
    domain: hosts.stagingDomain,
    ...gatewayStage(
      hosts.stagingGateway,
      '/preprod',
      hosts.filesPreprod,
      `${hosts.stagingGateway}/preprod/lumentrix-workflow`,
    ),
  },
  prod: {
    authorizationClientId: 'lumentrix-chat',
    authorizationEnv: 'tovra-prod',
    authorizationResource: 'lumentrix-platform',
    authorizationUrl: hosts.productionIdentityServer,
    authorizationCookieName: 'tokens',
    organizationCookieName: 'organization',
    domain: hosts.productionDomain,
    // The workflow gateway of production lives on the staging gateway, without a stage segment.
    ...gatewayStage(hosts.productionGateway, '', hosts.filesProd, `${hosts.stagingGateway}/lumentrix-workflow`),
  },
};

function text(value: unknown): string | undefined {
  return typeof value === 'string' && value !== '' ? value : undefined;
}

/** `window.env` as a record to read; anything that is not a plain object reads as empty. */
export function readPageEnv(value: unknown): PageEnv {
  return typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as PageEnv) : {};
}

export function buildAppConfig(env: PageEnv): AppConfig {
  const stage = env.APP_ENV === undefined || env.APP_ENV === null || env.APP_ENV === '' ? 'prod' : env.APP_ENV;
  if (stage === 'local') {
    const config: AppConfig = {};
    for (const [key, envKey] of Object.entries(localKeys) as [keyof AppConfig, string][]) {
      const value = text(env[envKey]);
      if (value !== undefined) config[key] = value;
    }
    return config;
  }
  if (stage === 'dev' || stage === 'preprod' || stage === 'prod') return { ...stages[stage] };
  return {};
}

/** Reads `window.env` (creating it when absent) and builds the configuration of this page load. */
export function loadAppConfig(win: { env?: unknown }): AppConfig {
  if (win.env === undefined) win.env = {};
  return buildAppConfig(readPageEnv(win.env));
}
