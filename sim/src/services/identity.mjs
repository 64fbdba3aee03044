import { randomBytes } from 'node:crypto';
import { Readable } from 'node:stream';
import Provider, { errors } from 'oidc-provider';
import { sendHtml, sendJson } from '../http.mjs';
import { isAllowedOrigin, isAllowedPageAddress } from '../origins.mjs';
import { switchedStatus } from '../switches.mjs';
import { CLIENT_ID, REALM, RESOURCE, TEST_USER, findUser } from '../testData.mjs';
import { errorPage, loginPage, logoutPage, signedOutPage } from './identityPages.mjs';
import { PROVIDER_PREFIX, providerOrigin } from './identityProvider.mjs';
import { createIdentityStore } from './identityStore.mjs';
import { createSigningKey, verifyAccessToken } from './signingKey.mjs';

// The identity server: an OpenID provider under Keycloak's realm paths, with the
// authorization-code flow (PKCE S256 only), the refresh grant and the end-session endpoint.

const ENDPOINTS = '/protocol/openid-connect';
const RESOURCE_INDICATOR = `urn:tovra:${RESOURCE}`;
const DEFAULT_ACCESS_TOKEN_TTL = 300;

function accountClaims(user) {
  return {
    sub: user.id,
    email: user.email,
    email_verified: true,
    name: `${user.firstName} ${user.lastName}`,
    given_name: user.firstName,
    family_name: user.lastName,
    preferred_username: user.userLogin,
    organizationId: user.organizationId,
  };
}

// Roles per resource, in the form Keycloak puts them in its access tokens.
function resourceAccess(user) {
  return Object.fromEntries(Object.entries(user.roles).map(([name, roles]) => [name, { roles }]));
}

function configuration({ signingKey, switches, realmPath }) {
  return {
    adapter: createIdentityStore(),
    clients: [
      {
        client_id: CLIENT_ID,
        token_endpoint_auth_method: 'none',
        grant_types: ['authorization_code', 'refresh_token'],
        response_types: ['code'],
        // Stand-ins: the redirect rules below accept any allowed page origin.
        redirect_uris: ['http://127.0.0.1/auth'],
        post_logout_redirect_uris: ['http://127.0.0.1/'],
      },
    ],
    jwks: { keys: [signingKey.jwk] },
    cookies: { keys: [randomBytes(32).toString('base64url')] },
    routes: {
      authorization: `${ENDPOINTS}/auth`,
      token: `${ENDPOINTS}/token`,
      end_session: `${ENDPOINTS}/logout`,
      jwks: `${ENDPOINTS}/certs`,
      userinfo: `${ENDPOINTS}/userinfo`,
    },
    pkce: { required: () => true },
    extraParams: ['kc_idp_hint'],
    scopes: ['openid', 'email', 'profile'],
    claims: {
      openid: ['sub'],
      email: ['email', 'email_verified'],
      profile: ['name', 'given_name', 'family_name', 'preferred_username', 'organizationId'],
    },
    conformIdTokenClaims: false,
    async findAccount(ctx, id) {
      const user = findUser(id);
      if (!user) return undefined;
      return { accountId: id, claims: async () => accountClaims(user) };
    },
    // First-party client: every sign-in is granted what it asks for, without a consent page.
    async loadExistingGrant(ctx) {
      const { client, session, params } = ctx.oidc;
      const grant = new ctx.oidc.provider.Grant({ clientId: client.clientId, accountId: session.accountId });
      grant.addOIDCScope('openid email profile');
      grant.addResourceScope(RESOURCE_INDICATOR, String(params?.scope ?? 'openid email profile'));
      await grant.save();
      return grant;
    },
    issueRefreshToken: async (ctx, client) => client.grantTypeAllowed('refresh_token'),
    async extraTokenClaims(ctx, token) {
      if (token.kind !== 'AccessToken') return undefined;
      const user = findUser(token.accountId);
      if (!user) return undefined;
      const { sub, ...claims } = accountClaims(user);
      return { ...claims, azp: CLIENT_ID, resource_access: resourceAccess(user) };
    },
    features: {
      devInteractions: { enabled: false },
      resourceIndicators: {
        enabled: true,
        defaultResource: () => RESOURCE_INDICATOR,
        useGrantedResource: () => true,
        getResourceServerInfo(ctx, indicator) {
          if (indicator !== RESOURCE_INDICATOR) throw new errors.InvalidTarget();
          return {
            scope: 'openid email profile',
            audience: RESOURCE,
            accessTokenFormat: 'jwt',
            jwt: { sign: { alg: 'RS256' } },
          };
        },
      },
      rpInitiatedLogout: {
        enabled: true,
        async logoutSource(ctx, form) {
          ctx.type = 'html';
          ctx.body = logoutPage(form);
        },
        async postLogoutSuccessSource(ctx) {
          ctx.type = 'html';
          ctx.body = signedOutPage();
        },
      },
    },
    interactions: { url: (ctx, interaction) => `${realmPath}/login-actions/${interaction.uid}` },
    clientBasedCORS: (ctx, origin) => isAllowedOrigin(origin),
    async renderError(ctx, out) {
      ctx.type = 'html';
      ctx.body = errorPage(out);
    },
    ttl: {
      AccessToken: () => Number(switches.get('accessTokenTtl') ?? DEFAULT_ACCESS_TOKEN_TTL),
      AuthorizationCode: 60,
      IdToken: 3600,
      RefreshToken: 24 * 3600,
      Interaction: 3600,
      Session: 24 * 3600,
      Grant: 24 * 3600,
    },
  };
}

// The provider reads the request body itself; the simulator has already read it for its log,
// so the provider gets a request that plays the same bytes again.
function replayRequest(req, body, url) {
  const replay = Readable.from(body.length ? [body] : [], { objectMode: false });
  return Object.assign(replay, {
    headers: req.headers,
    rawHeaders: req.rawHeaders,
    method: req.method,
    httpVersion: req.httpVersion,
    httpVersionMajor: req.httpVersionMajor,
    httpVersionMinor: req.httpVersionMinor,
    socket: req.socket,
    connection: req.socket,
    originalUrl: req.url,
    url,
  });
}

// The switch that fails each grant of the token endpoint.
const GRANT_SWITCHES = new Map([
  ['authorization_code', 'token'],
  ['refresh_token', 'refresh'],
]);

function tokenFailure(res, status, grantType) {
  const description = grantType === 'refresh_token' ? 'Token is not active' : 'Code not valid';
  sendJson(res, status, { error: status >= 500 ? 'server_error' : 'invalid_grant', error_description: description });
}

export async function createIdentityService({ baseUrl, switches }) {
  const realmPath = `/realms/${REALM}`;
  const issuer = `${baseUrl}${realmPath}`;
  const signingKey = await createSigningKey();
  const provider = new Provider(issuer, configuration({ signingKey, switches, realmPath }));

  provider.Client.prototype.redirectUriAllowed = (value) =>
    isAllowedPageAddress(value) && new URL(value).pathname === '/auth';
  provider.Client.prototype.postLogoutRedirectUriAllowed = (value) => isAllowedPageAddress(value);

  const callback = provider.callback();
  const loginActions = `${realmPath}/login-actions/`;

  // The sign-in page: signs the test user in at once, shows a form with one button when the
  // "login" switch is "form", refuses the sign-in when it is "deny", or hands it over to the
  // organisation's identity provider on another origin when it is "handover" (which sends the
  // browser back here with `handover=signed-in`).
  async function interaction(req, res, url, fields) {
    const details = await provider.interactionDetails(req, res).catch(() => undefined);
    if (!details) {
      sendHtml(res, 400, errorPage({ error: 'invalid_request', error_description: 'sign-in session expired' }));
      return;
    }
    const chosen = req.method === 'POST' ? findUser(String(fields?.user ?? '')) : TEST_USER;
    if (!chosen) {
      sendHtml(res, 400, errorPage({ error: 'invalid_request', error_description: 'unknown user' }));
      return;
    }
    if (
      req.method === 'GET' &&
      switches.get('login') === 'handover' &&
      url.searchParams.get('handover') !== 'signed-in'
    ) {
      const provider = `${providerOrigin(baseUrl)}${PROVIDER_PREFIX}auth?uid=${encodeURIComponent(details.uid)}`;
      res.writeHead(303, { Location: provider }).end();
      return;
    }
    if (req.method === 'GET' && switches.get('login') === 'form') {
      const action = `${loginActions}${details.uid}`;
      sendHtml(res, 200, loginPage({ action, user: chosen, idpHint: details.params.kc_idp_hint }));
      return;
    }
    if (switches.get('login') === 'deny') {
      await provider.interactionFinished(req, res, {
        error: 'access_denied',
        error_description: 'The user cancelled the sign-in',
      });
      return;
    }
    await provider.interactionFinished(req, res, { login: { accountId: chosen.id } });
  }

  async function handle({ req, res, url, body, fields }) {
    if (url.pathname.startsWith(loginActions)) {
      await interaction(req, res, url, fields);
      return;
    }
    if (url.pathname === `${realmPath}${ENDPOINTS}/token` && req.method === 'POST') {
      const grantType = fields?.grant_type;
      const name = GRANT_SWITCHES.get(grantType);
      const status = name && switchedStatus(switches, name);
      if (status !== undefined) {
        tokenFailure(res, status, grantType);
        return;
      }
    }
    const inner = url.pathname.slice(realmPath.length) + url.search;
    callback(replayRequest(req, body, inner), res);
  }

  return {
    name: 'identity',
    prefix: `${realmPath}/`,
    issuer,
    verifyAccessToken: (token) => verifyAccessToken(signingKey, issuer, token),
    handle,
  };
}
