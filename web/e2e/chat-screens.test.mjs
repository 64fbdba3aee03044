// The chat screens of the real application against the platform simulator: header and
// navigation, more conversations on demand, a first question, past conversations, the
// organisation switcher, sign-out, the single-assistant page and a configuration error.
import { beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { ASSISTANTS, ORGANIZATION_APPS } from '../../sim/src/assistantData.mjs';
import { CHILD_ORGANIZATIONS, OWN_ORGANIZATION, TEST_USER } from '../../sim/src/testData.mjs';
import { TOKENS_KEY, browserSessionHooks, waitFor } from './auth-fixture/session.mjs';
import { BUILD_DIR } from './lib/harness.mjs';

const ATELIER_SUD = CHILD_ORGANIZATIONS.find((organization) => organization.slug === 'atelier-sud');
const chatConfigOf = (slug) => ASSISTANTS.find((app) => app.chatConfig.slug === slug).chatConfig;
const titlesOf = (organization) => ORGANIZATION_APPS[organization.id].map((slug) => chatConfigOf(slug).title);
const LIST_PATH = `/lumentrix/users/${TEST_USER.id}/conversations`;
const MAIN_SCRIPT = /^\/js\/main\.[\w-]+\.js$/;
const PIECE = /^\/js\/\d+\.[\w-]+\.js$/;
/** The script piece of the chat screens in the build under test, found by the id of their `main`. */
function chatPagesScript() {
  const name = readdirSync(join(BUILD_DIR, 'js')).find(
    (name) =>
      PIECE.test(`/js/${name}`) && readFileSync(join(BUILD_DIR, 'js', name), 'utf8').includes('multi-apps-main'),
  );
  if (!name) throw new Error('No script piece of the build holds the chat screens ("multi-apps-main")');
  return `/js/${name}`;
}
const CHAT_PAGES_SCRIPT = chatPagesScript();

let session;
let browser;
browserSessionHooks((started) => ({ session, browser } = started));
beforeEach(() => session.reset());

/**
 * A page signed in at `path` (the simulator signs the test user in at once). `scripts` holds the
 * script pieces requested since the last load of the main script, that is, by the current document.
 */
async function open(path, { width = 1280 } = {}) {
  const context = await browser.newContext({ viewport: { width, height: 900 } });
  // Every history entry the application writes, in order.
  await context.addInitScript(() => {
    window.__history = [];
    for (const method of ['pushState', 'replaceState']) {
      const original = history[method].bind(history);
      history[method] = (state, title, url) => {
        window.__history.push([method, String(url)]);
        return original(state, title, url);
      };
    }
  });
  const page = await context.newPage();
  const scripts = scriptPiecesOf(page);
  await page.goto(`${session.origin}${path}`);
  return { context, page, scripts };
}

/** The script pieces `page` requests since the last load of the main script, that is, by the current document. */
function scriptPiecesOf(page) {
  const scripts = [];
  page.on('request', (request) => {
    const { pathname } = new URL(request.url());
    if (MAIN_SCRIPT.test(pathname)) scripts.length = 0;
    if (PIECE.test(pathname)) scripts.push(pathname);
  });
  return scripts;
}

const navigation = (page) => page.getByRole('navigation', { name: 'Chat history' });
const group = (page, title) => navigation(page).locator('.tvq-chat-side-nav__items').filter({ hasText: title });
const linkTexts = (page, title) => group(page, title).getByRole('link').allTextContents();
const activeTexts = (page) => navigation(page).locator('.tvq-side-nav__link--active').allTextContents();
const listRequests = () => session.requests(LIST_PATH);

test('the assistant page shows the header and the navigation with assistants and conversations', async () => {
  const { context, page, scripts } = await open(`/${OWN_ORGANIZATION.slug}/apps`);
  const header = page.getByRole('banner');
  await header.getByText('Lumentrix').waitFor();
  assert.equal(await header.locator('.tvq-header__prefix').textContent(), 'Tovra');
  await group(page, 'My conversations').getByRole('link').first().waitFor();

  const titles = titlesOf(OWN_ORGANIZATION);
  assert.deepEqual(await linkTexts(page, 'My apps'), titles);
  assert.deepEqual(await activeTexts(page), [titles[0]]);

  // Page 1 of the list holds five conversations; the one without first message is not listed.
  const [first] = listRequests();
  assert.equal(first.query.page, '1');
  assert.equal(first.query.size, '5');
  assert.deepEqual(
    first.query.llm_app_ids,
    ORGANIZATION_APPS[OWN_ORGANIZATION.id].map((slug) => chatConfigOf(slug).llm_app_id),
  );
  assert.equal((await group(page, 'My conversations').getByRole('link').all()).length, 4);

  // The document assistant carries the Beta tag once its settings are known.
  const documents = group(page, 'My apps').getByRole('link', { name: /Mes documents/ });
  await documents.click();
  await documents.getByText('Beta').waitFor();
  assert.deepEqual(await activeTexts(page), ['Mes documentsBeta']);
  assert.equal(new URL(page.url()).pathname, `/${OWN_ORGANIZATION.slug}/apps/mes-documents`);
  assert.equal(new Set(scripts).size, scripts.length, 'each script piece is fetched once');
  await context.close();
});

test('"Load more" pressed twice during a slow answer asks page 2 once, then page 3, then is gone', async () => {
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/apps`);
  const more = page.getByRole('button', { name: 'Load more' });
  await more.waitFor();
  session.sim.log.clear();
  session.sim.switches.set({ listDelay: '1500' });
  await more.evaluate((button) => {
    button.click();
    button.click();
  });
  // A third press, when the button is still there.
  await more.evaluateAll((buttons) => buttons.forEach((button) => button.click()));
  await page.locator('.lmk-main__nav__load-more .tvq-spinner').waitFor();
  await more.waitFor();
  assert.deepEqual(
    listRequests().map((r) => r.query.page),
    ['2'],
  );
  session.sim.switches.set({ listDelay: null });
  await more.click();
  await page.locator('.lmk-main__nav__load-more').waitFor({ state: 'detached' });
  assert.deepEqual(
    listRequests().map((r) => r.query.page),
    ['2', '3'],
  );
  // Fifteen conversations, one without first message.
  assert.equal((await group(page, 'My conversations').getByRole('link').all()).length, 14);
  await context.close();
});

describe('past conversations', () => {
  test('one opens from the navigation with its exchanges', async () => {
    const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/apps`);
    const link = group(page, 'My conversations').getByRole('link').first();
    await link.waitFor();
    const href = await link.getAttribute('href');
    await link.click();
    await page.waitForURL((url) => url.pathname === href);
    const id = decodeURIComponent(href.split('/').at(-1));
    await waitFor(() => session.requests(`/lumentrix/conversations/${id}/query-executions`).length === 1);
    await page.locator('.tvq-chat-message__content--human').first().waitFor();
    assert.equal(await link.getAttribute('aria-current'), 'page');
    assert.deepEqual(await activeTexts(page), [await link.textContent()]);
    await page.getByRole('textbox', { name: 'Message' }).waitFor();
    await context.close();
  });

  test('an unknown id shows the first assistant heading, no messages and no input', async () => {
    const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/conversations/nowhere`);
    const main = page.getByRole('main');
    await main.getByRole('heading', { level: 1, name: titlesOf(OWN_ORGANIZATION)[0] }).waitFor();
    await group(page, 'My conversations').getByRole('link').first().waitFor();
    assert.equal(await main.locator('.tvq-chat-message').count(), 0);
    assert.equal(await main.getByRole('textbox').count(), 0);
    await context.close();
  });
});

test('"Atelier Sud" chosen in the drawer gives its address, assistants, conversations and cookie', async () => {
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/apps`);
  await page.getByRole('button', { name: 'Switch organization' }).first().click();
  const drawer = page.getByRole('dialog');
  await drawer.getByRole('combobox', { name: 'Select an organization' }).click();
  await page.getByRole('option', { name: ATELIER_SUD.name }).click();
  session.sim.log.clear();
  await drawer.getByRole('button', { name: 'OK' }).click();
  await page.waitForURL((url) => url.pathname === `/${ATELIER_SUD.slug}/apps`);
  await group(page, 'My apps')
    .getByRole('link', { name: titlesOf(ATELIER_SUD)[0] })
    .waitFor();
  assert.deepEqual(await linkTexts(page, 'My apps'), titlesOf(ATELIER_SUD));
  await waitFor(() => listRequests().length === 1);
  const [list] = listRequests();
  assert.equal(list.headers['x-tovra-organization-id'], ATELIER_SUD.id);
  assert.deepEqual(
    [list.query.llm_app_ids].flat(),
    ORGANIZATION_APPS[ATELIER_SUD.id].map((slug) => chatConfigOf(slug).llm_app_id),
  );
  await group(page, 'My conversations').getByText('No conversation').waitFor();
  const cookies = await context.cookies();
  assert.equal(cookies.find((cookie) => cookie.name === 'local-organization')?.value, ATELIER_SUD.slug);
  await context.close();
});

test('a first question goes to the new conversation, then by replacement to the server id', async () => {
  const slug = ORGANIZATION_APPS[OWN_ORGANIZATION.id][0];
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/apps/${slug}`);
  const input = page.getByRole('textbox', { name: 'Message' });
  await group(page, 'My conversations').getByRole('link').first().waitFor();
  const chat = page.waitForResponse((r) => /\/query-executions\?is_stream_mode=true$/.test(r.url()));
  await input.fill('Une toute première question');
  await input.press('Enter');
  const serverId = (await chat).headers()['x-tovra-conversation-id'];
  await page.waitForURL((url) => url.pathname === `/${OWN_ORGANIZATION.slug}/conversations/${serverId}`);
  const written = await page.evaluate(() => window.__history);
  const conversationMoves = written.filter(([, url]) => url.includes('/conversations/'));
  assert.equal(conversationMoves.length, 2, JSON.stringify(written));
  const [[firstMethod, firstUrl], [secondMethod, secondUrl]] = conversationMoves;
  assert.equal(firstMethod, 'pushState');
  assert.match(firstUrl, /\/tovra-demo\/conversations\/[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/);
  assert.notEqual(firstUrl.split('/').at(-1), serverId);
  assert.equal(secondMethod, 'replaceState');
  assert.equal(secondUrl, `/${OWN_ORGANIZATION.slug}/conversations/${serverId}`);
  // The item can be listed a moment before it is marked as the current one: wait for both.
  const listed = group(page, 'My conversations').locator(
    `a[href="/${OWN_ORGANIZATION.slug}/conversations/${serverId}"][aria-current="page"]`,
  );
  await listed.waitFor();
  assert.match(await listed.innerText(), /Une toute première question/);
  await context.close();
});

test('the profile menu shows the e-mail, and "Logout" ends the session at the identity server', async () => {
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/apps`);
  await page.getByRole('button', { name: 'Profile' }).click();
  await page.getByText(TEST_USER.email).waitFor();
  const { idToken } = JSON.parse(await page.evaluate((key) => localStorage.getItem(key), TOKENS_KEY));
  session.sim.switches.set({ login: 'form' });
  session.sim.log.clear();
  await page.getByRole('button', { name: 'Logout' }).click();
  await page.locator('#sign-in').waitFor();
  const [logout] = session.requests(session.endpoint('logout'));
  assert.equal(logout.query.id_token_hint, idToken);
  assert.equal(await page.evaluate((key) => localStorage.getItem(key), TOKENS_KEY), null);
  await context.close();
});

test('the single-assistant page has no navigation and keeps welcome and starters above the answer', async () => {
  const app = ASSISTANTS.find((candidate) => candidate.isPublic).chatConfig;
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/app/${app.slug}`);
  const main = page.locator('main#single-app-main');
  await main.getByText(app.welcome_message).waitFor();
  const input = page.getByRole('textbox', { name: 'Message' });
  await input.fill('Bonjour ?');
  await input.press('Enter');
  await main.locator('.tvq-chat-message__content--bot').nth(1).waitFor();
  assert.equal(await navigation(page).count(), 0);
  assert.equal(await page.getByRole('button', { name: 'Profile' }).count(), 0);
  assert.equal(await page.getByRole('banner').locator('.tvq-header__suffix').textContent(), app.title);
  const order = await main.evaluate((element) =>
    [...element.querySelectorAll('.tvq-chat-message, .lmk-starters__button')].map((item) =>
      item.classList.contains('lmk-starters__button')
        ? 'starter'
        : item.querySelector('.tvq-chat-message__content--human')
          ? 'human'
          : 'bot',
    ),
  );
  assert.deepEqual(order.slice(0, 4), ['bot', 'starter', 'human', 'bot']);
  await context.close();
});

test('a chat configuration answered 404 shows "No configuration found." in place of the chat', async () => {
  session.sim.switches.set({ chatConfig: '404' });
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/apps`);
  const main = page.getByRole('main');
  await main.getByText('No configuration found.').waitFor();
  assert.equal(await main.locator('.tvq-chat-page').count(), 0);
  await page.getByRole('banner').getByText('Lumentrix').waitFor();
  assert.equal(await navigation(page).count(), 1);
  await page.getByRole('button', { name: 'Profile' }).click();
  await page.getByText(TEST_USER.email).waitFor();
  await context.close();
});

for (const [status, text] of [
  ['403', 'You do not have access to this assistant.'],
  ['404', 'No configuration found.'],
]) {
  test(`a single assistant answered ${status} says "${text}", offers no input and sends no question`, async () => {
    session.sim.switches.set({ appChatConfig: status });
    const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/app/support-client`);
    const main = page.getByRole('main');
    await main.getByText(text).waitFor();
    assert.equal(await main.locator('.tvq-chat-page').count(), 0);
    assert.equal(await page.getByRole('textbox', { name: 'Message' }).count(), 0);
    assert.deepEqual(session.requests('/lumentrix/apps//query-executions'), []);
    await context.close();
  });
}

test('the first question from an assistant page with the documents panel open goes to its conversation and closes the panel', async () => {
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/apps/mes-documents`);
  await page.getByRole('button', { name: 'See documents panel' }).click();
  const panel = page.getByText('No document uploaded yet.');
  await panel.waitFor();
  const input = page.getByRole('textbox', { name: 'Message' });
  await input.fill('Premier message');
  await input.press('Enter');
  await page.waitForURL(/\/conversations\//);
  await page.locator('.tvq-chat-message__content--bot').first().waitFor();
  assert.equal(await panel.count(), 0);
  await context.close();
});

test('an earlier answer whose only command draws nothing has no options menu', async () => {
  // The assistant's feedback command needs a connector that is not installed, and a past answer
  // has no sources.
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/conversations/conv-2`);
  await page.getByText('Réponse 2').waitFor();
  await page.getByRole('button', { name: 'Copy' }).waitFor();
  await waitFor(() => session.requests('/connect/v1/installed-connectors/basic').length > 0);
  assert.equal(await page.locator('.lmk-messages__menu').count(), 0);
  await context.close();
});

test("the chat pages script loads while the organisation's settings are still asked", async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  const scripts = scriptPiecesOf(page);
  let settingsAsked = false;
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await page.route('**/lumentrix/organization-config', async (route) => {
    settingsAsked = true;
    await held;
    await route.continue();
  });
  await page.goto(`${session.origin}/${OWN_ORGANIZATION.slug}/apps`);
  await waitFor(() => settingsAsked && scripts.includes(CHAT_PAGES_SCRIPT), { timeout: 15_000 });
  release();
  await page.getByRole('textbox', { name: 'Message' }).waitFor();
  await context.close();
});

test('the chat pages script is fetched once across the chat screens', async () => {
  const { context, page, scripts } = await open(`/${OWN_ORGANIZATION.slug}/apps`);
  const link = group(page, 'My conversations').getByRole('link').first();
  await link.click();
  await page.getByRole('textbox', { name: 'Message' }).waitFor();
  await group(page, 'My apps').getByRole('link').first().click();
  await page.waitForURL((url) => url.pathname.includes('/apps/'));
  await page.getByRole('textbox', { name: 'Message' }).waitFor();
  assert.ok(scripts.length >= 1, 'the chat pages come in a script piece of their own');
  assert.equal(new Set(scripts).size, scripts.length, scripts.join(' '));
  await context.close();
});
