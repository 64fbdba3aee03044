import { CLIENT_ID, REALM, RESOURCE } from './testData.mjs';

// The `window.env` record that points a "local" web application at a simulator at `baseUrl`;
// `overrides` replaces or adds keys (for example the cookie `DOMAIN` of the page's host).
export function simEnv(baseUrl, overrides = {}) {
  return {
    APP_ENV: 'local',
    AUTHORIZATION_CLIENT_ID: CLIENT_ID,
    AUTHORIZATION_ENV: REALM,
    AUTHORIZATION_RESOURCE: RESOURCE,
    AUTHORIZATION_URL: baseUrl,
    AUTHORIZATION_COOKIE_NAME: 'local-tokens',
    ORGANIZATION_COOKIE_NAME: 'local-organization',
    DOMAIN: '127.0.0.1',
    IAM_API_HOST: `${baseUrl}/iam`,
    LUMENTRIX_API_HOST: `${baseUrl}/lumentrix`,
    LUMENTRIX_WORKFLOW_GATEWAY_API_HOST: `${baseUrl}/lumentrix-workflow`,
    LUMENTRIX_FILES_HOST: `${baseUrl}/files`,
    DATASTORE_API_HOST: `${baseUrl}/datastore`,
    CONNECT_HOST: `${baseUrl}/connect`,
    CONNECT_SI_HOST: `${baseUrl}/connect-si`,
    ...overrides,
  };
}

/** The "/env.js" script text for that record. */
export function simEnvScript(baseUrl, overrides = {}) {
  return `window.env = ${JSON.stringify(simEnv(baseUrl, overrides), null, 2)};\n`;
}
