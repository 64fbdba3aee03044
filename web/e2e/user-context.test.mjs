// The organisation, its theme and its assistants' configurations against the platform
// simulator: what the application asks for, with which organisation, and what it shows when
// a step fails.
import { beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { ASSISTANTS } from '../../sim/src/assistantData.mjs';
import { CHILD_ORGANIZATIONS, FOREIGN_ORGANIZATION, OWN_ORGANIZATION } from '../../sim/src/testData.mjs';
import { PROFILE_PATH, browserSessionHooks, waitFor } from './auth-fixture/session.mjs';
import { afterLaterRequest } from './lib/harness.mjs';

const HOST_PAGE =
  '<!doctype html><html><body><iframe id="app" src="/atelier-sud/apps" width="900" height="700"></iframe></body></html>';

const ATELIER_SUD = CHILD_ORGANIZATIONS[1];
const [SUPPORT, DOCUMENTS, REDACTION, PUBLIC_APP] = ASSISTANTS.map((app) => app.chatConfig);
const AUTHORIZATION = '/realms/tovra-local/protocol/openid-connect/auth';

let session;
let browser;
browserSessionHooks((started) => ({ session, browser } = started), {
  routes: { '/host.html': { type: 'text/html', body: HOST_PAGE } },
});
beforeEach(() => session.reset());

/** The simulator's assistant API requests, without the preflights. */
const assistantReads = () => session.requests().filter((r) => r.path.startsWith('/lumentrix/'));
const readsOf = (path) => assistantReads().filter((r) => r.path === path);

async function open(path, { cookie } = {}) {
  const context = await browser.newContext();
  if (cookie) await context.addCookies([{ name: 'local-organization', value: cookie, url: session.origin }]);
  const page = await context.newPage();
  await page.goto(`${session.origin}${path}`);
  return { context, page };
}

const primaryColor = (page) => page.evaluate(() => document.documentElement.style.getPropertyValue('--tvq-primary'));

/** Waits for the settings read of the assistant `llmAppId`. */
const settingsRead = (llmAppId) =>
  waitFor(() => assistantReads().find((r) => r.path === `/lumentrix/apps/config/${llmAppId}`), { timeout: 15_000 });

describe('signed in', () => {
  test('at "/" the own organisation, its theme, its assistants in order and the first one\'s settings are read', async () => {
    const { context, page } = await open('/');
    await settingsRead(SUPPORT.llm_app_id);
    await page.locator('main.tvq-main').waitFor({ state: 'attached' });
    for (const path of [
      '/lumentrix/organization-config',
      '/lumentrix/chat-config/theme',
      '/lumentrix/chat-config',
      '/lumentrix/apps/chat-config',
    ]) {
      assert.ok(readsOf(path).length >= 1, path);
    }
    const [list] = readsOf('/lumentrix/apps/chat-config');
    assert.deepEqual(
      list.query.llm_app_ids,
      [SUPPORT, DOCUMENTS, REDACTION].map((app) => app.llm_app_id),
    );
    assert.equal(list.headers['x-tovra-user-email'], 'helene.martin@tovra.test');
    assert.deepEqual(JSON.parse(list.headers['x-tovra-resource-access'])['lumentrix-platform'], ['chat']);
    for (const read of assistantReads())
      assert.equal(read.headers['x-tovra-organization-id'], OWN_ORGANIZATION.id, read.path);
    assert.equal(await primaryColor(page), '#3366CC');
    assert.equal(readsOf(`/lumentrix/apps/config/${DOCUMENTS.llm_app_id}`).length, 0);
    await context.close();
  });

  test('a start asks each configuration once', async () => {
    const { context, page } = await open('/');
    await settingsRead(SUPPORT.llm_app_id);
    await page.locator('main.tvq-main textarea').waitFor();
    const paths = [
      '/lumentrix/organization-config',
      '/lumentrix/chat-config',
      '/lumentrix/apps/chat-config',
      `/lumentrix/apps/config/${SUPPORT.llm_app_id}`,
      '/connect/v1/installed-connectors/basic',
    ];
    const counts = Object.fromEntries(paths.map((path) => [path, session.requests(path).length]));
    assert.deepEqual(counts, Object.fromEntries(paths.map((path) => [path, 1])));
    await context.close();
  });

  test("an assistant slug reads that assistant's settings; an unknown one the first one's", async () => {
    const { context } = await open(`/tovra-demo/apps/${DOCUMENTS.slug}`);
    await settingsRead(DOCUMENTS.llm_app_id);
    assert.equal(readsOf(`/lumentrix/apps/config/${SUPPORT.llm_app_id}`).length, 0);
    await context.close();

    session.reset();
    const unknown = await open('/tovra-demo/apps/inconnu%2F..%3Fx');
    await settingsRead(SUPPORT.llm_app_id);
    await unknown.context.close();
  });

  test('the organisation cookie makes Atelier Sud current', async () => {
    const { context, page } = await open('/', { cookie: 'atelier-sud' });
    await settingsRead(ASSISTANTS.find((app) => app.chatConfig.slug === 'atelier-aide').chatConfig.llm_app_id);
    const theme = readsOf('/lumentrix/chat-config/theme').at(-1);
    assert.equal(theme.headers['x-tovra-organization-id'], ATELIER_SUD.id);
    await waitFor(async () => (await primaryColor(page)) === '#F5C242');
    await context.close();
  });

  test('a broken cookie reads as absent', async () => {
    const { context } = await open('/', { cookie: 'atelier%E0%A4%A' });
    await settingsRead(SUPPORT.llm_app_id);
    await context.close();
  });
});

describe('signed out', () => {
  test('at "/atelier-sud/apps" the theme is read before the sign-in, which names the organisation\'s identity provider', async () => {
    // In the order the page sends them: the simulator may receive the two in either order.
    const context = await browser.newContext();
    const sent = [];
    context.on('request', (request) => sent.push({ url: new URL(request.url()), headers: request.headers() }));
    const page = await context.newPage();
    await page.goto(`${session.origin}/atelier-sud/apps`);
    await page.locator('main.tvq-main').waitFor({ state: 'attached', timeout: 15_000 });
    const theme = sent.findIndex(
      (r) =>
        r.url.pathname === '/lumentrix/chat-config/theme' && r.headers['x-tovra-organization-id'] === ATELIER_SUD.id,
    );
    const authorization = sent.findIndex((r) => r.url.pathname === AUTHORIZATION);
    assert.ok(theme >= 0 && theme < authorization, `theme at ${theme}, authorization at ${authorization}`);
    assert.equal(sent[theme].headers.authorization, undefined);
    assert.equal(sent[authorization].url.searchParams.get('kc_idp_hint'), 'atelier-sud-idp');
    await context.close();
  });

  test("in the desktop program the sign-in waits for the address's organisation and names its identity provider once", async () => {
    const context = await browser.newContext();
    // The native side answers at once, the organisation late: its alias must still go with the sign-in.
    await context.addInitScript(() => {
      window.isVelto = true;
      window.__invoked = [];
      window.__VELTO_INTERNALS__ = {
        invoke: async (cmd) => {
          window.__invoked.push(cmd);
          return cmd === 'get_app_data'
            ? {
                app_version: '2.2.3',
                os_name: 'linux',
                os_version: '6',
                os_type: 'Linux',
                mac_address: null,
                username: 'u',
              }
            : cmd === 'get_tokens'
              ? { access_token: null, refresh_token: null, id_token: null }
              : null;
        },
      };
    });
    let releaseOrganization;
    const organizationHeld = new Promise((resolve) => (releaseOrganization = resolve));
    const isOrganization = (url) => /\/iam\/v1\/organizations\/basic\//.test(String(url));
    await context.route(isOrganization, async (route) => {
      await organizationHeld;
      await route.fallback();
    });
    const inFlight = new Set();
    context.on('request', (request) => inFlight.add(request));
    for (const ended of ['requestfinished', 'requestfailed']) context.on(ended, (request) => inFlight.delete(request));
    session.sim.switches.set({ login: 'form' });
    const page = await context.newPage();
    await page.goto(`${session.origin}/atelier-sud/apps`);
    // The organisation comes once the native side has answered and every other request has ended.
    await waitFor(
      async () =>
        (await page.evaluate(() => window.__invoked.includes('get_app_data'))) &&
        [...inFlight].every((request) => isOrganization(request.url())),
    );
    await afterLaterRequest(page, session.sim.baseUrl);
    releaseOrganization();
    await page.locator('#sign-in').waitFor({ timeout: 15_000 });
    const authorizations = session.requests(AUTHORIZATION);
    assert.equal(authorizations.length, 1);
    assert.equal(authorizations[0].query.kc_idp_hint, 'atelier-sud-idp');
    await context.close();
  });

  test("the login card of a framed page names the organisation's identity provider", async () => {
    session.sim.switches.set({ login: 'form' });
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(`${session.origin}/host.html`);
    const frame = await waitFor(() =>
      page.frames().find((f) => f !== page.mainFrame() && f.url().startsWith(session.origin)),
    );
    await frame.locator('#login').waitFor();
    // The address's organisation arrived before the card is used.
    await waitFor(() => readsOf('/lumentrix/chat-config/theme').length > 0);
    const popupOpened = context.waitForEvent('page');
    await frame.locator('#login').click();
    const popup = await popupOpened;
    await popup.locator('#sign-in').waitFor();
    const [authorization] = session.requests(AUTHORIZATION);
    assert.equal(authorization.query.kc_idp_hint, 'atelier-sud-idp');
    await context.close();
  });

  test('a public assistant starts no sign-in and is read without a token', async () => {
    const { context, page } = await open(`/tovra-demo/app/${PUBLIC_APP.slug}`);
    await settingsRead(PUBLIC_APP.llm_app_id);
    await page.locator('main.tvq-main').waitFor({ state: 'attached' });
    assert.deepEqual(session.requests(AUTHORIZATION), []);
    assert.deepEqual(readsOf('/lumentrix/chat-config'), []);
    const [chatConfig] = readsOf(`/lumentrix/apps/chat-config/${PUBLIC_APP.slug}`);
    assert.equal(chatConfig.headers.authorization, undefined);
    assert.equal(chatConfig.headers['x-tovra-user-email'], undefined);
    assert.equal(chatConfig.headers['x-tovra-organization-id'], OWN_ORGANIZATION.id);
    await context.close();
  });
});

describe('failures', () => {
  const screenText = (page, text) => page.getByText(text, { exact: true }).waitFor({ timeout: 15_000 });

  test('a user without the chat role is refused', async () => {
    session.sim.switches.set({ chatRoleResource: 'other-platform' });
    const { context, page } = await open('/');
    await screenText(page, 'Forbidden access');
    await screenText(page, 'You do not have the rights to access this application');
    await context.close();
  });

  for (const [name, switches, path] of [
    ['a failing profile', { profile: '500' }, '/'],
    ['an organisation the user lacks', {}, `/${FOREIGN_ORGANIZATION.slug}/apps`],
  ]) {
    test(`${name} ends in the connection error after one profile request`, async () => {
      session.sim.switches.set(switches);
      const { context, page } = await open(path);
      await screenText(page, 'Impossible to connect');
      await screenText(page, 'Please check your access.');
      assert.equal(await page.locator('.tvq-full-screen-message--gradient img').getAttribute('alt'), 'Tovra logo');
      // Nothing more is asked once the error shows.
      await afterLaterRequest(page, session.sim.baseUrl);
      assert.equal(session.requests(PROFILE_PATH).length, 1);
      await context.close();
    });
  }

  for (const [name, switches, text] of [
    ['missing', { chatConfig: '404' }, 'No configuration found.'],
    ['failing', { chatConfig: '500' }, 'An unknown error has occurred.'],
    ['empty', { emptyApps: 'true' }, 'No application could be found.'],
  ]) {
    test(`a ${name} organisation configuration shows "${text}" in place of the chat`, async () => {
      session.sim.switches.set(switches);
      const { context, page } = await open('/');
      await screenText(page, text);
      assert.equal(await page.locator('main.tvq-main .tvq-chat-page').count(), 0);
      assert.deepEqual(readsOf('/lumentrix/apps/chat-config'), []);
      await context.close();
    });
  }

  test('on the single-assistant page a failing organisation configuration shows nothing', async () => {
    session.sim.switches.set({ chatConfig: '500' });
    const { context, page } = await open(`/tovra-demo/app/${SUPPORT.slug}`);
    await settingsRead(SUPPORT.llm_app_id);
    await page.locator('main.tvq-main').waitFor({ state: 'attached' });
    assert.ok(readsOf('/lumentrix/chat-config').length >= 1);
    assert.equal(await page.getByText('An unknown error has occurred.').count(), 0);
    await context.close();
  });

  test('slugs with "/", "?" and "%" stay one encoded path segment', async () => {
    const { context, page } = await open('/tovra-demo/app/a%2F..%2Fb%3Fc%25d');
    // No such assistant: the public-assistant request fails.
    await screenText(page, 'Impossible to connect');
    assert.deepEqual(
      assistantReads()
        .filter((r) => r.path.startsWith('/lumentrix/apps/'))
        .map((r) => r.path),
      ['/lumentrix/apps/chat-config/a%2F..%2Fb%3Fc%25d/is-public'],
    );
    await context.close();
  });
});
