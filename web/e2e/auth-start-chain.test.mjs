// Starts that keep failing and refreshes that overlap, against the platform simulator, on a
// page of the real application with a handle on its session slice.
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { PROFILE_PATH, TOKENS_KEY, startProbeSession, waitFor } from './auth-fixture/session.mjs';
import { afterLaterRequest } from './lib/harness.mjs';

let session;
let browser;
let stop;
before(async () => {
  ({ session, browser, stop } = await startProbeSession());
});
after(() => stop?.());
beforeEach(() => session.reset());

/** A page in a context of its own, closed when the test ends, passed or not. */
async function open(t) {
  const context = await browser.newContext();
  t.after(() => context.close());
  return context.newPage();
}

/** The session slice, or nothing while the page is elsewhere or loading. */
const auth = (page) => page.evaluate(() => window.authProbe?.auth()).catch(() => undefined);

function requestCounts() {
  return {
    authorization: session.requests(session.endpoint('auth')).length,
    exchange: session.requests(session.endpoint('token'), 'authorization_code').length,
    refresh: session.requests(session.endpoint('token'), 'refresh_token').length,
    profile: session.requests(PROFILE_PATH).length,
  };
}

describe('a start chain signs in again automatically once, not twice', () => {
  for (const { name, switches, counts, details } of [
    {
      name: 'a profile request answered 401',
      switches: { profile: '401' },
      // at each of the two returns, one refresh and one repetition of the profile request
      counts: { authorization: 2, exchange: 2, refresh: 2, profile: 4 },
      details: (value) => value?.statusCode === 401,
    },
    {
      name: 'a code exchange answered 400',
      switches: { token: '400' },
      counts: { authorization: 2, exchange: 2, refresh: 0, profile: 0 },
      details: (value) =>
        /^Login failed with error Error when trying to exchange the code to get token\. Error Token exchange failed: 400 - /.test(
          value,
        ),
    },
    {
      name: 'a sign-in the identity server refuses',
      switches: { login: 'deny' },
      counts: { authorization: 2, exchange: 0, refresh: 0, profile: 0 },
      details: (value) =>
        value ===
        'Login failed with error Error received in the authentification process by the authorization server: access_denied',
    },
  ]) {
    test(`${name} twice ends in the login error with no further request`, async (t) => {
      session.sim.switches.set(switches);
      const page = await open(t);
      let loads = 0;
      page.on('load', () => (loads += 1));
      await page.goto(`${session.origin}/`);
      // The first return may show the error for a moment before its one new sign-in leaves, so
      // the state is read on the last page of the chain.
      const state = await waitFor(async () => {
        const value = await auth(page);
        return loads === 3 && value?.loginError && !value.loginPending ? value : undefined;
      });
      // Nothing is timed in the page after the failure; a new sign-in would have begun before a later request.
      const settled = { counts: requestCounts(), loads };
      await afterLaterRequest(page, session.sim.baseUrl);
      assert.deepEqual({ counts: requestCounts(), loads }, settled);

      assert.deepEqual(settled.counts, counts);
      // the first page and the identity server's two returns to "/auth"
      assert.equal(loads, 3);
      assert.equal(new URL(page.url()).pathname, '/');
      assert.equal(state.authenticated, false);
      assert.ok(details(state.loginErrorDetails), JSON.stringify(state.loginErrorDetails));
    });
  }

  test('a reload after the login error is a new start with one sign-in', async (t) => {
    session.sim.switches.set({ token: '400' });
    const page = await open(t);
    await page.goto(`${session.origin}/`);
    await waitFor(async () => (await auth(page))?.loginError);
    session.sim.switches.set({ token: null });
    const profile = page.waitForResponse((r) => new URL(r.url()).pathname === PROFILE_PATH);
    await page.reload();
    assert.equal((await profile).status(), 200);
    assert.deepEqual(requestCounts(), { authorization: 3, exchange: 3, refresh: 0, profile: 1 });
    assert.equal((await auth(page)).loginError, false);
  });
});

test('two session checks and a refresh at once send one refresh request and keep the session', async (t) => {
  // Access tokens that expire within 30 seconds make every session check refresh.
  session.sim.switches.set({ accessTokenTtl: '20' });
  const page = await open(t);
  const profile = page.waitForResponse((r) => new URL(r.url()).pathname === PROFILE_PATH);
  await page.goto(`${session.origin}/`);
  assert.equal((await profile).status(), 200);
  await waitFor(async () => (await auth(page))?.authenticated);
  session.sim.log.clear();

  const results = await page.evaluate(() => window.authProbe.checksAndRefreshAtOnce(2));
  assert.deepEqual(
    results.map((r) => r.type),
    ['auth/checkAuthentication/fulfilled', 'auth/checkAuthentication/fulfilled', 'auth/refreshToken/fulfilled'],
  );
  const refreshes = session.requests(session.endpoint('token'), 'refresh_token');
  assert.equal(refreshes.length, 1);
  const stored = await page.evaluate((key) => JSON.parse(localStorage.getItem(key)), TOKENS_KEY);
  assert.deepEqual(results[0].payload, { isAuthenticated: true, tokens: stored });
  assert.deepEqual(results[1].payload, results[0].payload);
  assert.deepEqual(results[2].payload, stored);

  // The identity server still honours the stored refresh token: the session was not dropped.
  const [again] = await page.evaluate(() => window.authProbe.checksAndRefreshAtOnce(0));
  assert.equal(again.type, 'auth/refreshToken/fulfilled');
  assert.equal(session.requests(session.endpoint('token'), 'refresh_token')[1].body.refresh_token, stored.refreshToken);
});

for (const [name, gapMs] of [
  ['at once', 0],
  ['140 ms apart', 140],
]) {
  test(`two requests answered 401 ${name}, with a refresh that fails, start one new sign-in`, async (t) => {
    const page = await open(t);
    const profile = page.waitForResponse((r) => new URL(r.url()).pathname === PROFILE_PATH);
    await page.goto(`${session.origin}/`);
    assert.equal((await profile).status(), 200);
    await waitFor(async () => (await auth(page))?.authenticated);
    // A start of its own with the stored session, not a sign-in return.
    const again = page.waitForResponse((r) => new URL(r.url()).pathname === PROFILE_PATH);
    await page.reload();
    assert.equal((await again).status(), 200);
    await waitFor(async () => (await auth(page))?.authenticated);
    session.sim.switches.set({ profile: '401', refresh: '400' });
    const before = requestCounts();
    let loads = 0;
    page.on('load', () => (loads += 1));
    const path = `${PROFILE_PATH.replace('/iam', '')}?extraFields=organization`;
    await page.evaluate(([at, gap]) => window.authProbe.requestsAtOnce(2, at, gap), [path, gapMs]);
    // The one new sign-in comes back, and its own profile failure ends in the login error.
    await waitFor(async () => {
      const value = await auth(page);
      return loads >= 1 && value?.loginError && !value.loginPending;
    });
    const settled = requestCounts();
    await afterLaterRequest(page, session.sim.baseUrl);
    assert.deepEqual(requestCounts(), settled);
    assert.equal(settled.authorization - before.authorization, 1, `one new sign-in (${loads} page loads)`);
  });
}
