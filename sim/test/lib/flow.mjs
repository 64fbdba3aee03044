// Test side of the sign-in: PKCE values, a cookie-keeping browser stand-in that follows the
// identity server's redirects, and the token requests as the web application sends them.
import { createHash, randomBytes } from 'node:crypto';
import { after, before, beforeEach } from 'node:test';
import { startSim } from '../../src/server.mjs';
import { CLIENT_ID, REALM } from '../../src/testData.mjs';
import { waitFor } from './waitFor.mjs';

export const PAGE_ORIGIN = 'http://127.0.0.1:5173';
export const DESKTOP_ORIGIN = 'velto://localhost';

export const endpoint = (sim, name) => `${sim.baseUrl}/realms/${REALM}/protocol/openid-connect/${name}`;

export function pkce() {
  const verifier = randomBytes(32).toString('base64url');
  const challenge = createHash('sha256').update(verifier).digest('base64url');
  return { verifier, challenge, state: randomBytes(16).toString('base64url') };
}

export function authorizationUrl(sim, { redirectUri, challenge, state, method = 'S256', idpHint, forceLogin }) {
  const params = new URLSearchParams({
    client_id: CLIENT_ID,
    response_type: 'code',
    scope: 'openid email profile',
    redirect_uri: redirectUri,
  });
  if (idpHint) params.set('kc_idp_hint', idpHint);
  if (challenge !== undefined) params.set('code_challenge', challenge);
  params.set('code_challenge_method', method);
  params.set('state', state);
  if (forceLogin) {
    params.set('prompt', 'login');
    params.set('max_age', '0');
  }
  return `${endpoint(sim, 'auth')}?${params}`;
}

/** A browser stand-in: keeps cookies and follows redirects while they stay on the simulator. */
export function createBrowser(sim) {
  const cookies = new Map();

  function keepCookies(res) {
    for (const line of res.headers.getSetCookie()) {
      const [pair, ...attributes] = line.split(';');
      const [name, value] = pair.split('=');
      const expired = attributes.some((a) => /^\s*expires=/i.test(a) && new Date(a.split('=')[1]) < new Date());
      if (expired || value === '') cookies.delete(name.trim());
      else cookies.set(name.trim(), value);
    }
  }

  async function request(url, init = {}) {
    const cookie = [...cookies].map(([n, v]) => `${n}=${v}`).join('; ');
    const res = await fetch(url, { ...init, redirect: 'manual', headers: { ...init.headers, cookie } });
    keepCookies(res);
    return res;
  }

  /** Follows redirects from `url`; ends at the first page or at an address off the simulator. */
  async function navigate(url, init) {
    let res = await request(url, init);
    for (let hops = 0; hops < 10; hops += 1) {
      const location = res.headers.get('location');
      if (res.status < 300 || res.status >= 400 || !location) return { res, url };
      url = new URL(location, url).href;
      if (!url.startsWith(sim.baseUrl)) return { res, url, left: true };
      res = await request(url);
    }
    throw new Error('too many redirects');
  }

  return { navigate, cookies };
}

/** The page's return address after a sign-in, as a URL, or a failure with the last answer. */
export async function signIn(browser, sim, options) {
  const result = await browser.navigate(authorizationUrl(sim, options));
  if (!result.left)
    throw new Error(`sign-in stopped at ${result.url} with ${result.res.status}: ${await result.res.text()}`);
  return new URL(result.url);
}

const form = (fields) => ({
  method: 'POST',
  headers: { 'Content-Type': 'application/x-www-form-urlencoded', Origin: PAGE_ORIGIN },
  body: new URLSearchParams(fields).toString(),
});

export function exchangeCode(sim, { code, redirectUri, verifier }) {
  return fetch(
    endpoint(sim, 'token'),
    form({
      grant_type: 'authorization_code',
      client_id: CLIENT_ID,
      code,
      redirect_uri: redirectUri,
      code_verifier: verifier,
    }),
  );
}

export function refresh(sim, refreshToken) {
  return fetch(
    endpoint(sim, 'token'),
    form({ grant_type: 'refresh_token', client_id: CLIENT_ID, refresh_token: refreshToken }),
  );
}

/** A whole sign-in: tokens of the test user for the given redirect address. */
export async function signedIn(sim, { redirectUri = `${PAGE_ORIGIN}/auth`, browser = createBrowser(sim) } = {}) {
  const { verifier, challenge, state } = pkce();
  const back = await signIn(browser, sim, { redirectUri, challenge, state });
  const res = await exchangeCode(sim, { code: back.searchParams.get('code'), redirectUri, verifier });
  if (res.status !== 200) throw new Error(`code exchange answered ${res.status}: ${await res.text()}`);
  return { browser, tokens: await res.json() };
}

export function claimsOf(jwt) {
  return JSON.parse(Buffer.from(jwt.split('.')[1], 'base64url').toString('utf8'));
}

/** Resolves once the clock has reached the `exp` of `jwt`: from then on the token is expired. */
export function tokenExpired(jwt) {
  const expiresAt = claimsOf(jwt).exp * 1000;
  return waitFor(() => Date.now() >= expiresAt, { what: 'the token to expire' });
}

export function headerOf(jwt) {
  return JSON.parse(Buffer.from(jwt.split('.')[0], 'base64url').toString('utf8'));
}

/** The hooks of a test file on one simulator with a signed-in test user; switches cleared before each test. */
export function signedInSuite() {
  const suite = {};
  before(async () => {
    suite.sim = await startSim();
    ({
      tokens: { access_token: suite.accessToken },
    } = await signedIn(suite.sim));
  });
  after(() => suite.sim?.stop());
  beforeEach(() => suite.sim.switches.clear());
  return suite;
}

export { startSim };
