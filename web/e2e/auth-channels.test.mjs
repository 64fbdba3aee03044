// Sign-out and the EMBED channel's login card and popup, against the platform simulator,
// on a page of the real application with a handle on its session slice.
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { PROFILE_PATH, TOKENS_KEY, startProbeSession, waitFor } from './auth-fixture/session.mjs';

const HOST_PAGE =
  '<!doctype html><html><body><iframe id="app" src="/" width="900" height="700"></iframe></body></html>';
const BLANK_PAGE = '<!doctype html><html><body></body></html>';

let session;
let browser;
let stop;
before(async () => {
  ({ session, browser, stop } = await startProbeSession({
    routes: {
      '/host.html': { type: 'text/html', body: HOST_PAGE },
      '/blank.html': { type: 'text/html', body: BLANK_PAGE },
    },
  }));
});
after(() => stop?.());
beforeEach(() => session.reset());

/** Local storage of the application's origin, read from a page that starts nothing. */
async function storedTokens(context) {
  const page = await context.newPage();
  await page.goto(`${session.origin}/blank.html`);
  const text = await page.evaluate((key) => localStorage.getItem(key), TOKENS_KEY);
  await page.close();
  return text;
}

test('sign-out on WEB reaches the logout address with the ID token and the page address', async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const profile = page.waitForResponse((r) => new URL(r.url()).pathname === PROFILE_PATH);
  await page.goto(`${session.origin}/acme/apps?x=1`);
  assert.equal((await profile).status(), 200);
  const { idToken } = JSON.parse(await storedTokens(context));
  const address = page.url();

  session.sim.switches.set({ login: 'form' });
  session.sim.log.clear();
  await page.evaluate(() => {
    void window.authProbe.logout('WEB');
  });
  // The identity server signs out and sends the page back, where a new sign-in begins.
  await page.locator('#sign-in').waitFor();
  const [logout, ...others] = session.requests().filter((r) => r.path.startsWith('/realms/'));
  assert.equal(logout.path, session.endpoint('logout'));
  assert.deepEqual(Object.keys(logout.query), ['id_token_hint', 'post_logout_redirect_uri']);
  assert.equal(logout.query.id_token_hint, idToken);
  assert.equal(logout.query.post_logout_redirect_uri, address);
  assert.ok(others.some((r) => r.path === session.endpoint('auth')));
  assert.equal(await storedTokens(context), null);
  await context.close();
});

describe('EMBED', () => {
  async function framedApp() {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${session.origin}/host.html`);
    const frame = await waitFor(() =>
      page.frames().find((f) => f !== page.mainFrame() && f.url().startsWith(session.origin)),
    );
    await frame.locator('#login').waitFor();
    return { context, page, frame };
  }
  const auth = (frame) => frame.evaluate(() => window.authProbe.auth());

  test('shows the login card; a closed popup gives "Login failed with error Popup closed by user"', async () => {
    session.sim.switches.set({ login: 'form' });
    const { context, frame } = await framedApp();
    assert.equal(await frame.evaluate(() => window.authProbe.channel()), 'EMBED');
    assert.equal(await frame.getByRole('heading', { level: 1 }).textContent(), 'Log in to your account');
    // Nothing was asked of the identity server before the click.
    assert.deepEqual(session.requests(), []);

    const popupOpened = context.waitForEvent('page');
    await frame.locator('#login').click();
    const popup = await popupOpened;
    await popup.locator('#sign-in').waitFor();
    const [authorization] = session.requests(session.endpoint('auth'));
    assert.equal(authorization.query.redirect_uri, `${session.origin}/auth?popup`);

    await popup.close();
    const state = await waitFor(async () => {
      const value = await auth(frame);
      return value.loginError ? value : undefined;
    });
    assert.equal(state.loginErrorDetails, 'Login failed with error Popup closed by user');
    assert.equal(state.loginPending, false);
    assert.equal(state.authenticated, false);
    assert.deepEqual(session.requests(session.endpoint('token')), []);
    await frame.locator('#login').waitFor();
    await context.close();
  });

  test('a popup sign-in signs in, hides the card, and sign-out clears the session in place', async () => {
    const { context, frame } = await framedApp();
    const popupOpened = context.waitForEvent('page');
    await frame.locator('#login').click();
    const popup = await popupOpened;
    await popup.waitForEvent('close');
    const state = await waitFor(async () => {
      const value = await auth(frame);
      return value.authenticated ? value : undefined;
    });
    assert.equal(state.user.email, 'helene.martin@tovra.test');
    assert.deepEqual(
      state.organizations.map((o) => o.name),
      ['Atelier Sud', 'Tovra Demo', 'Zephyr Logistics'],
    );
    const [exchange] = session.requests(session.endpoint('token'), 'authorization_code');
    assert.equal(exchange.body.redirect_uri, `${session.origin}/auth?popup`);
    await frame.locator('#login').waitFor({ state: 'detached' });

    session.sim.log.clear();
    assert.equal(await frame.evaluate(() => window.authProbe.logout('EMBED')), 'auth/logout/fulfilled');
    const after = await auth(frame);
    assert.equal(after.authenticated, false);
    assert.equal(after.logoutPending, false);
    assert.equal(after.tokens, null);
    assert.deepEqual(
      session.requests().filter((r) => r.path.startsWith('/realms/')),
      [],
    );
    await frame.locator('#login').waitFor();
    assert.equal(await storedTokens(context), null);
    await context.close();
  });
});
