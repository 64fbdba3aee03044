// Redirect sign-in and session of the WEB channel against the platform simulator.
import { beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  PROFILE_PATH,
  TOKENS_KEY,
  browserSessionHooks,
  collectConsole,
  decodeJwt,
  waitFor,
} from './auth-fixture/session.mjs';

let session;
let browser;
browserSessionHooks((started) => ({ session, browser } = started));
beforeEach(() => session.reset());

async function open() {
  const context = await browser.newContext();
  const page = await context.newPage();
  const profileRequests = [];
  page.on('request', (request) => {
    if (new URL(request.url()).pathname === PROFILE_PATH && request.method() === 'GET') profileRequests.push(request);
  });
  return { context, page, profileRequests, console: collectConsole(page) };
}

/** A first visit of "/" until the profile has been answered. */
async function signIn(page) {
  const profile = page.waitForResponse(
    (r) => new URL(r.url()).pathname === PROFILE_PATH && r.request().method() === 'GET',
  );
  await page.goto(`${session.origin}/`);
  return profile;
}

const storedTokens = (page) => page.evaluate((key) => JSON.parse(localStorage.getItem(key) ?? 'null'), TOKENS_KEY);

/** Signs in, then reloads with the request log cleared: the tokens stored before, and the reload's profile answer. */
async function signInAndReload(page) {
  await signIn(page);
  const before = await storedTokens(page);
  session.sim.log.clear();
  const profile = page.waitForResponse((r) => new URL(r.url()).pathname === PROFILE_PATH);
  await page.reload();
  return { before, profile: await profile };
}

/**
 * With `switches` set, reloads the page with the request log and the profile requests cleared,
 * until the new sign-in stops at the identity server's form (its sign-in session is gone), so the
 * test sees where it went.
 */
async function reloadToSignInForm({ context, page, profileRequests }, switches) {
  session.sim.switches.set({ ...switches, login: 'form' });
  await context.clearCookies();
  session.sim.log.clear();
  profileRequests.length = 0;
  await page.reload();
  await page.locator('#sign-in').waitFor();
}

test('a first visit goes to the identity server and comes back signed in', async () => {
  const { context, page, profileRequests } = await open();
  const profile = await signIn(page);
  assert.equal(profile.status(), 200);

  const [authorization] = session.requests(session.endpoint('auth'));
  assert.deepEqual(Object.keys(authorization.query), [
    'client_id',
    'response_type',
    'scope',
    'redirect_uri',
    'code_challenge',
    'code_challenge_method',
    'state',
  ]);
  assert.equal(authorization.query.redirect_uri, `${session.origin}/auth`);
  assert.equal(authorization.query.scope, 'openid email profile');
  const [exchange] = session.requests(session.endpoint('token'), 'authorization_code');
  assert.deepEqual(Object.keys(exchange.body), ['grant_type', 'client_id', 'code', 'redirect_uri', 'code_verifier']);
  assert.match(exchange.body.code_verifier, /^[\w-]{43}$/);

  assert.equal(new URL(page.url()).pathname, '/');
  const tokens = await storedTokens(page);
  assert.deepEqual(Object.keys(tokens), ['accessToken', 'refreshToken', 'idToken']);
  const claims = decodeJwt(tokens.accessToken);
  assert.equal(claims.email, 'helene.martin@tovra.test');

  // The profile request names the token's user and organization, header names in upper case.
  const headers = Object.fromEntries((await profileRequests[0].headersArray()).map(({ name, value }) => [name, value]));
  assert.equal(headers['X-TOVRA-USER-ORGANIZATION-ID'], claims.organizationId);
  assert.equal(headers['X-TOVRA-USER-ID'], claims.sub);
  assert.equal(headers.Authorization, `Bearer ${tokens.accessToken}`);
  assert.equal(new URL(profileRequests[0].url()).search, '?extraFields=organization&extraFields=childOrganizations');

  // The sign-in leaves nothing behind in session storage.
  assert.deepEqual(await page.evaluate(() => Object.keys(sessionStorage)), []);
  await context.close();
});

test('a reload keeps the session without a new authorization request', async () => {
  const { context, page } = await open();
  const { before, profile } = await signInAndReload(page);
  assert.equal(profile.status(), 200);
  assert.deepEqual(session.requests(session.endpoint('auth')), []);
  assert.deepEqual(session.requests(session.endpoint('token')), []);
  assert.deepEqual(await storedTokens(page), before);
  await context.close();
});

describe('an access token that expires within 30 seconds', () => {
  test('is refreshed once at the start', async () => {
    session.sim.switches.set({ accessTokenTtl: '20' });
    const { context, page } = await open();
    const { before, profile } = await signInAndReload(page);
    assert.equal(profile.status(), 200);
    const refreshes = session.requests(session.endpoint('token'), 'refresh_token');
    assert.equal(refreshes.length, 1);
    assert.equal(refreshes[0].body.refresh_token, before.refreshToken);
    assert.deepEqual(session.requests(session.endpoint('auth')), []);
    const after = await storedTokens(page);
    assert.notEqual(after.accessToken, before.accessToken);
    assert.equal(profile.request().headers().authorization, `Bearer ${after.accessToken}`);
    await context.close();
  });

  test('a refresh answered 400 leads to a new sign-in', async () => {
    session.sim.switches.set({ accessTokenTtl: '20' });
    const { context, page, profileRequests } = await open();
    await signIn(page);
    await reloadToSignInForm({ context, page, profileRequests }, { refresh: '400' });
    assert.equal(session.requests(session.endpoint('token'), 'refresh_token').length, 1);
    assert.equal(session.requests(session.endpoint('auth')).length, 1);
    assert.equal(profileRequests.length, 0);
    await context.close();
  });
});

test('a profile request answered 401 makes one refresh and one repetition, then a new sign-in', async () => {
  const { context, page, profileRequests } = await open();
  await signIn(page);
  const before = await storedTokens(page);
  await reloadToSignInForm({ context, page, profileRequests }, { profile: '401' });
  const refreshes = session.requests(session.endpoint('token'), 'refresh_token');
  assert.equal(refreshes.length, 1);
  assert.equal(refreshes[0].body.refresh_token, before.refreshToken);
  // The repetition carries the refreshed token.
  assert.equal(profileRequests.length, 2);
  assert.notEqual(profileRequests[1].headers().authorization, profileRequests[0].headers().authorization);
  assert.equal(session.requests(session.endpoint('auth')).length, 1);
  await context.close();
});

describe('a forged or failed return', () => {
  /** Starts a sign-in that waits at the identity server's form, so session storage holds its keys. */
  async function pendingSignIn() {
    session.sim.switches.set({ login: 'form' });
    const opened = await open();
    await opened.page.goto(`${session.origin}/`);
    await opened.page.locator('#sign-in').waitFor();
    session.sim.log.clear();
    return opened;
  }

  const failureLine = (lines) => lines.find((line) => line.startsWith('Error in the authentication process'));

  test('"/auth?code=x&state=bad" sends no token request and clears the stored keys', async () => {
    const { context, page, console } = await pendingSignIn();
    await page.goto(`${session.origin}/auth?code=x&state=bad`);
    // Back at the start address, a new sign-in begins and finds no earlier attempt to clean up.
    await page.locator('#sign-in').waitFor();
    assert.match(failureLine(console), /state received does not match/);
    assert.ok(!console.some((line) => line.includes('Auth already in progress')), console.join('\n'));
    assert.deepEqual(session.requests(session.endpoint('token')), []);
    await context.close();
  });

  for (const [name, query, text] of [
    [
      'an error parameter',
      'error=access_denied',
      'Error received in the authentification process by the authorization server: access_denied',
    ],
    ['no code', 'state=s', 'No authorization code received from the authorization server.'],
  ]) {
    test(`${name} ends in its failure text`, async () => {
      const { context, page, console } = await pendingSignIn();
      await page.goto(`${session.origin}/auth?${query}`);
      await page.locator('#sign-in').waitFor();
      assert.equal(failureLine(console), `Error in the authentication process ${text}`);
      assert.deepEqual(session.requests(session.endpoint('token')), []);
      await context.close();
    });
  }

  test('without a stored configuration nothing is exchanged', async () => {
    const { context, page, console } = await open();
    session.sim.switches.set({ login: 'form' });
    await page.goto(`${session.origin}/auth?code=x&state=s`);
    await page.locator('#sign-in').waitFor();
    assert.equal(
      failureLine(console),
      'Error in the authentication process Authentication config missing in session storage.',
    );
    assert.deepEqual(session.requests(session.endpoint('token')), []);
    await context.close();
  });

  for (const [name, answer, text] of [
    ['a refused exchange', { status: 400 }, /Token exchange failed: 400 - \{"error":"invalid_grant"/],
    [
      'a token answer of the wrong shape',
      { body: { token: 'x' } },
      /Token exchange failed: the answer holds no usable token set$/,
    ],
    [
      'an access token that does not decode',
      { body: { access_token: 'not-a-jwt', refresh_token: 'r', id_token: 'i' } },
      /Token exchange failed: the answer holds no usable token set$/,
    ],
  ]) {
    test(`${name} ends in the exchange failure text; the next sign-in succeeds`, async () => {
      const { context, page, console, profileRequests } = await open();
      if (answer.status) session.sim.switches.set({ token: String(answer.status) });
      else {
        const fulfill = (route) =>
          route.fulfill({
            status: 200,
            contentType: 'application/json',
            headers: { 'Access-Control-Allow-Origin': session.origin },
            body: JSON.stringify(answer.body),
          });
        await page.route(
          `**${session.endpoint('token')}`,
          (route) => (route.request().method() === 'POST' ? fulfill(route) : route.continue()),
          { times: 2 },
        );
      }
      const failed = waitFor(() => failureLine(console));
      const profile = page.waitForResponse((r) => new URL(r.url()).pathname === PROFILE_PATH);
      await page.goto(`${session.origin}/`);
      const line = await failed;
      session.sim.switches.set({ token: null });
      await page.unrouteAll();
      assert.equal(
        line.indexOf('Error in the authentication process Error when trying to exchange the code to get token. Error '),
        0,
        line,
      );
      assert.match(line, text);
      // Back at "/", a new sign-in starts; its exchange is the first to give a session.
      assert.equal((await profile).status(), 200);
      assert.equal(profileRequests.length, 1);
      assert.equal(session.requests(session.endpoint('auth')).length, 2);
      assert.notEqual((await storedTokens(page)).accessToken, 'not-a-jwt');
      await context.close();
    });
  }
});
