import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';
import { OWN_ORGANIZATION, TEST_USER } from '../src/testData.mjs';
import {
  DESKTOP_ORIGIN,
  PAGE_ORIGIN,
  authorizationUrl,
  claimsOf,
  createBrowser,
  endpoint,
  exchangeCode,
  headerOf,
  pkce,
  refresh,
  signIn,
  signedIn,
  startSim,
} from './lib/flow.mjs';

let sim;
before(async () => {
  sim = await startSim();
});
after(() => sim.stop());
beforeEach(() => sim.switches.clear());

describe('authorization code with PKCE', () => {
  for (const origin of [PAGE_ORIGIN, DESKTOP_ORIGIN]) {
    test(`signs the test user in and returns to ${origin}/auth`, async () => {
      const redirectUri = `${origin}/auth`;
      const { verifier, challenge, state } = pkce();
      const back = await signIn(createBrowser(sim), sim, { redirectUri, challenge, state });
      assert.equal(`${back.protocol}//${back.host}${back.pathname}`, redirectUri);
      assert.equal(back.searchParams.get('state'), state);

      const res = await exchangeCode(sim, { code: back.searchParams.get('code'), redirectUri, verifier });
      assert.equal(res.status, 200);
      assert.equal(res.headers.get('access-control-allow-origin'), PAGE_ORIGIN);
      const tokens = await res.json();
      assert.equal(headerOf(tokens.access_token).typ, 'at+jwt');
      const claims = claimsOf(tokens.access_token);
      assert.equal(claims.sub, TEST_USER.id);
      assert.equal(claims.email, TEST_USER.email);
      assert.equal(claims.organizationId, OWN_ORGANIZATION.id);
      assert.deepEqual(claims.resource_access['lumentrix-platform'], { roles: ['chat'] });
      assert.ok(claims.exp > Date.now() / 1000 + 60);
      assert.equal(claimsOf(tokens.id_token).name, 'Hélène Martin');
      assert.ok(tokens.refresh_token);
    });
  }

  test('a popup return address keeps its flag', async () => {
    const redirectUri = `${PAGE_ORIGIN}/auth?popup`;
    const { verifier, challenge, state } = pkce();
    const back = await signIn(createBrowser(sim), sim, { redirectUri, challenge, state });
    assert.ok(back.searchParams.has('popup'));
    const res = await exchangeCode(sim, { code: back.searchParams.get('code'), redirectUri, verifier });
    assert.equal(res.status, 200);
  });

  test('refuses a wrong verifier, and a code used twice', async () => {
    const redirectUri = `${PAGE_ORIGIN}/auth`;
    const { verifier, challenge, state } = pkce();
    const back = await signIn(createBrowser(sim), sim, { redirectUri, challenge, state });
    const code = back.searchParams.get('code');

    const wrong = await exchangeCode(sim, { code, redirectUri, verifier: pkce().verifier });
    assert.equal(wrong.status, 400);
    assert.equal((await wrong.json()).error, 'invalid_grant');
    assert.equal((await exchangeCode(sim, { code, redirectUri, verifier })).status, 200);
    assert.equal((await exchangeCode(sim, { code, redirectUri, verifier })).status, 400);
  });

  test('refuses a request without an S256 challenge', async (t) => {
    const redirectUri = `${PAGE_ORIGIN}/auth`;
    const { verifier, state } = pkce();
    for (const [name, options] of [
      ['plain method', { challenge: verifier, method: 'plain' }],
      ['no challenge', { challenge: undefined }],
    ]) {
      await t.test(name, async () => {
        const back = await signIn(createBrowser(sim), sim, { redirectUri, state, ...options });
        assert.equal(back.searchParams.get('error'), 'invalid_request');
        assert.equal(back.searchParams.get('code'), null);
      });
    }
  });

  test('"login": "deny" sends the sign-in back with access_denied and no code', async () => {
    const redirectUri = `${PAGE_ORIGIN}/auth`;
    const { challenge, state } = pkce();
    sim.switches.set({ login: 'deny' });
    const back = await signIn(createBrowser(sim), sim, { redirectUri, challenge, state });
    assert.equal(`${back.protocol}//${back.host}${back.pathname}`, redirectUri);
    assert.equal(back.searchParams.get('error'), 'access_denied');
    assert.equal(back.searchParams.get('state'), state);
    assert.equal(back.searchParams.get('code'), null);
  });

  test('"login": "handover" signs in at the identity provider on another origin, then returns to /auth', async () => {
    const redirectUri = `${DESKTOP_ORIGIN}/auth`;
    const { verifier, challenge, state } = pkce();
    sim.switches.set({ login: 'handover' });
    const browser = createBrowser(sim);
    const away = await browser.navigate(authorizationUrl(sim, { redirectUri, challenge, state }));
    const provider = new URL(away.url);
    assert.equal(provider.origin, sim.baseUrl.replace('127.0.0.1', 'localhost'));
    assert.equal(provider.pathname, '/idp/auth');
    const page = await fetch(sim.baseUrl + provider.pathname + provider.search);
    assert.match(await page.text(), /<form method="post" action="\/idp\/sign-in"/);

    const signInForm = { method: 'POST', headers: { 'Content-Type': 'application/x-www-form-urlencoded' } };
    const uid = provider.searchParams.get('uid');
    const refused = await fetch(`${sim.baseUrl}/idp/sign-in`, {
      ...signInForm,
      body: 'uid=..%2Fx',
      redirect: 'manual',
    });
    assert.equal(refused.status, 400);
    const sent = await fetch(`${sim.baseUrl}/idp/sign-in`, {
      ...signInForm,
      body: new URLSearchParams({ uid }).toString(),
      redirect: 'manual',
    });
    assert.equal(sent.status, 303);
    const back = await browser.navigate(sent.headers.get('location'));
    assert.equal(back.left, true);
    const returned = new URL(back.url);
    assert.equal(`${returned.protocol}//${returned.host}${returned.pathname}`, redirectUri);
    assert.equal(
      (await exchangeCode(sim, { code: returned.searchParams.get('code'), redirectUri, verifier })).status,
      200,
    );
    assert.deepEqual(
      sim.services.identityProvider.handovers().map((h) => h.uid),
      [uid],
    );
  });

  test('refuses a return address off the loopback page origins', async () => {
    const { challenge, state } = pkce();
    for (const redirectUri of ['https://example.com/auth', `${PAGE_ORIGIN}/elsewhere`, 'velto://other/auth']) {
      const { res, left } = await createBrowser(sim).navigate(authorizationUrl(sim, { redirectUri, challenge, state }));
      assert.equal(left, undefined, redirectUri);
      assert.equal(res.status, 400, redirectUri);
    }
  });

  test('prompt=login and max_age=0 ask again despite a session; kc_idp_hint reaches the form', async () => {
    const redirectUri = `${PAGE_ORIGIN}/auth`;
    const { browser } = await signedIn(sim);
    sim.switches.set({ login: 'form' });

    // a session exists: a plain request returns at once
    const quiet = await signIn(browser, sim, { redirectUri, ...pkce() });
    assert.ok(quiet.searchParams.get('code'));

    const forced = await browser.navigate(
      authorizationUrl(sim, { redirectUri, ...pkce(), forceLogin: true, idpHint: 'tovra-demo-sso' }),
    );
    assert.equal(forced.res.status, 200);
    const page = await forced.res.text();
    assert.match(page, /Identity provider: tovra-demo-sso/);
    const action = new URL(/action="([^"]+)"/.exec(page)[1], sim.baseUrl).href;
    const submitted = await browser.navigate(action, {
      method: 'POST',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
      body: new URLSearchParams({ user: TEST_USER.id }).toString(),
    });
    assert.ok(submitted.left);
    assert.ok(new URL(submitted.url).searchParams.get('code'));
  });
});

describe('refresh and logout', () => {
  test('a refresh gives a new set and retires the old refresh token', async () => {
    const { tokens } = await signedIn(sim);
    const res = await refresh(sim, tokens.refresh_token);
    assert.equal(res.status, 200);
    const renewed = await res.json();
    assert.notEqual(renewed.access_token, tokens.access_token);
    assert.equal(claimsOf(renewed.access_token).sub, TEST_USER.id);
    assert.ok(renewed.id_token);
    assert.ok(renewed.refresh_token);
    assert.notEqual(renewed.refresh_token, tokens.refresh_token);

    assert.equal((await refresh(sim, tokens.refresh_token)).status, 400);
  });

  test('logout with id_token_hint returns to post_logout_redirect_uri and ends the session', async () => {
    const { browser, tokens } = await signedIn(sim);
    const back = `${DESKTOP_ORIGIN}/tovra-demo/apps`;
    const params = new URLSearchParams({ id_token_hint: tokens.id_token, post_logout_redirect_uri: back });
    const page = await browser.navigate(`${endpoint(sim, 'logout')}?${params}`);
    assert.equal(page.res.status, 200);
    // the page confirms the sign-out form by itself; submit it as its script does
    const html = await page.res.text();
    const action = /action="([^"]+)"/.exec(html)[1];
    const xsrf = /name="xsrf" value="([^"]+)"/.exec(html)[1];
    const done = await browser.navigate(new URL(action, sim.baseUrl).href, {
      method: 'POST',
      headers: { 'Content-Type': 'application/x-www-form-urlencoded' },
      body: new URLSearchParams({ xsrf, logout: 'yes' }).toString(),
    });
    assert.equal(done.url, back);
    assert.equal((await refresh(sim, tokens.refresh_token)).status, 400);

    // with the session gone, a forced form sign-in shows the form again
    sim.switches.set({ login: 'form' });
    const again = await browser.navigate(authorizationUrl(sim, { redirectUri: `${PAGE_ORIGIN}/auth`, ...pkce() }));
    assert.equal(again.res.status, 200);
    assert.match(await again.res.text(), /Sign in as/);
  });

  test('refuses a post-logout address off the page origins', async () => {
    const { browser, tokens } = await signedIn(sim);
    const params = new URLSearchParams({
      id_token_hint: tokens.id_token,
      post_logout_redirect_uri: 'https://example.com/',
    });
    const { res } = await browser.navigate(`${endpoint(sim, 'logout')}?${params}`);
    assert.equal(res.status, 400);
  });
});
