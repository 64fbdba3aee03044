// Sources and citations in the application build, against the platform simulator: the citation
// buttons and their requests, the sources list with its display modes, the side panel's frame,
// failed citations, small screens and the sources of earlier answers.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import { browserSessionHooks, waitFor } from './auth-fixture/session.mjs';
import { ORGANIZATION, appOf, botTexts, openChat } from './chat-fixture/chat.mjs';

const SUPPORT = appOf('support-client');
const supportPath = `/${ORGANIZATION.slug}/app/${SUPPORT.slug}`;

let session;
let browser;
browserSessionHooks((started) => ({ session, browser } = started));
beforeEach(() => session.reset());

const logged = (check) => session.sim.log.list().filter((r) => r.method !== 'OPTIONS' && check(r));
const citationLists = () => logged((r) => r.method === 'POST' && r.path.endsWith('/citations'));
const citationRequests = () => logged((r) => r.method === 'GET' && r.path.endsWith('/sources/citations'));
const headerChecks = () => logged((r) => r.path === '/files/v1/headers');
const page = (name) => `${session.sim.baseUrl}/source-pages/${name}`;

/** Asks a question on a fresh page and waits for the end of its answer (its copy button). */
async function askedOn(path, answer, options = {}) {
  const opened = await openChat(browser, session, path, { ...options, switches: { answer, ...options.switches } });
  await opened.input.fill('Vos sources ?');
  await opened.input.press('Enter');
  await opened.page.getByRole('button', { name: 'Copy' }).waitFor();
  return opened;
}

test('an answer citing 4, 4, 1 gets buttons 1, 2, 3 that ask for their own citations; one citation list when it ends', async () => {
  const { context, page: tab, errors } = await askedOn(supportPath, 'sources');
  const buttons = tab.locator('.tvq-chat-message__text button');
  assert.deepEqual(await buttons.allTextContents(), ['1', '2', '3']);
  for (const n of [1, 2, 3]) await tab.getByRole('button', { name: `Source ${n}`, exact: true }).waitFor();

  await waitFor(() => citationLists().length === 1);
  const [list] = citationLists();
  assert.match(
    list.path,
    new RegExp(`^/lumentrix/apps/${SUPPORT.llm_app_id}/query-executions/[0-9a-f-]{36}/citations$`),
  );
  assert.deepEqual(list.body, {});
  assert.equal(list.headers['x-tovra-organization-id'], ORGANIZATION.id);
  assert.equal(list.headers['x-tovra-response-format'], 'json');
  assert.equal(list.headers['x-tovra-user-email'], 'helene.martin@tovra.test');
  assert.ok(JSON.parse(list.headers['x-tovra-user-attrs']));
  assert.ok(JSON.parse(list.headers['x-tovra-resource-access'])['lumentrix-platform']);

  // The header checks are plain requests; an address with a query string arrives whole.
  await waitFor(() => headerChecks().length >= 5);
  for (const check of headerChecks()) {
    assert.equal(check.headers.authorization, undefined);
    assert.deepEqual(
      Object.keys(check.headers).filter((name) => name.startsWith('x-tovra-')),
      [],
    );
  }
  assert.ok(headerChecks().some((check) => check.query.url === page('guide.html?q=a&b=2')));
  assert.ok(
    !headerChecks().some((check) => /^(javascript|mailto):/.test(check.query.url)),
    'only http and https are checked',
  );

  // The first citation waits for the test: "Source loading" until it arrives, then its page.
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await tab.route('**/sources/citations?*', async (route) => {
    await held;
    await route.continue();
  });
  await tab.getByRole('button', { name: 'Source 1', exact: true }).click();
  await tab.getByText('Source loading').waitFor();
  release();
  await tab.getByText('page 12').waitFor();
  // Source 4 forbids framing: an outside link.
  const link = tab.getByRole('link', { name: 'Page protégée' });
  assert.equal(await link.getAttribute('href'), page('protegee.html'));
  assert.equal(await link.getAttribute('rel'), 'noreferrer');
  assert.equal(await link.getAttribute('target'), '_blank');
  await tab.keyboard.press('Escape');
  await tab.getByRole('button', { name: 'Source 2', exact: true }).click();
  await tab.keyboard.press('Escape');
  await tab.getByRole('button', { name: 'Source 3', exact: true }).click();
  await waitFor(() => citationRequests().length === 3);
  assert.deepEqual(
    citationRequests().map((r) => [r.query.source_number, r.query.source_position]),
    [
      ['4', '1'],
      ['4', '2'],
      ['1', '3'],
    ],
  );
  // Opening a button again asks nothing more.
  await tab.keyboard.press('Escape');
  await tab.getByRole('button', { name: 'Source 1', exact: true }).click();
  await tab.getByText('page 12').first().waitFor();
  assert.equal(citationRequests().length, 3);
  assert.equal(citationLists().length, 1, 'the sources were asked for once');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the sources list: grouped pages, a link, text for an unsafe address, and a PDF framed in the side panel', async () => {
  const { context, page: tab } = await askedOn(supportPath, 'sources');
  await tab.getByRole('button', { name: 'Sources', exact: true }).click();
  const list = tab.locator('ol.lmk-sources');
  await list.waitFor();
  const items = list.locator('> li');
  assert.equal(await items.count(), 7, 'the source without a name is left out');
  assert.deepEqual(await items.nth(0).locator('.tvq-tag').allTextContents(), ['page 3', 'page 4', 'page 9', 'page 10']);
  assert.deepEqual(
    await items.nth(1).locator('.tvq-tag').allTextContents(),
    ['page 12'],
    'a start and end page alike give one',
  );
  assert.deepEqual(await items.nth(2).locator('.tvq-tag').allTextContents(), [], 'a zero end page adds none');
  assert.equal(
    await tab.getByRole('link', { name: 'Fichier brut' }).getAttribute('href'),
    page('brut'),
    'no content type: a link',
  );
  assert.equal(await tab.getByRole('link', { name: 'Contact' }).getAttribute('href'), 'mailto:aide@tovra.test');
  const unsafe = items.nth(5);
  assert.equal(await unsafe.textContent(), 'Lien piégé');
  assert.equal(await unsafe.locator('a, button, iframe').count(), 0, 'javascript: stays text');

  await items.nth(1).getByRole('button', { name: 'Open sources panel' }).click();
  const frame = tab.locator('iframe.lmk-sources__iframe');
  await frame.waitFor();
  assert.equal(await frame.getAttribute('src'), page('manuel.pdf'));
  assert.equal(await frame.getAttribute('allow'), 'fullscreen');
  assert.equal(await tab.locator('.lmk-sources__panel-body').count(), 1);
  // The command's own title wins; it links to the source.
  const title = tab.locator('.lmk-commands__panel-header a');
  assert.equal(await title.textContent(), 'Sources');
  assert.equal(await title.getAttribute('href'), page('manuel.pdf'));
  assert.equal(await title.getAttribute('target'), '_blank');
  await tab.getByRole('button', { name: 'Close lateral panel' }).click();
  await frame.waitFor({ state: 'detached' });
  await context.close();
});

test('a citation answered 500 or with an empty body loses its button once opened', async () => {
  for (const failure of ['500', 'empty']) {
    const { context, page: tab } = await askedOn(supportPath, 'sources', { switches: { citation: failure } });
    const first = tab.getByRole('button', { name: 'Source 1', exact: true });
    await first.click();
    await first.waitFor({ state: 'detached' });
    assert.equal(await tab.getByRole('button', { name: 'Source 2', exact: true }).count(), 1, failure);
    assert.ok(!(await botTexts(tab).first().textContent()).includes('[4]'), failure);
    await context.close();
  }
});

test('header checks that fail or never answer give links, and the list is not kept waiting', async () => {
  const { context, page: tab } = await openChat(browser, session, supportPath, {
    switches: { answer: 'sources', headers: 'hang' },
  });
  await tab.clock.install();
  await tab.getByRole('textbox', { name: 'Message' }).fill('Vos sources ?');
  await tab.keyboard.press('Enter');
  await tab.getByRole('button', { name: 'Copy' }).waitFor();
  await waitFor(() => headerChecks().length >= 5);
  await tab.clock.runFor(15_000);
  await tab.getByRole('button', { name: 'Sources', exact: true }).click();
  await tab.getByRole('link', { name: 'manuel.pdf' }).waitFor();
  assert.equal(await tab.getByRole('button', { name: 'Open sources panel' }).count(), 0);
  await context.close();
});

test('no sources for a stopped answer; a past conversation asks none but its buttons work', async () => {
  const stopped = await openChat(browser, session, supportPath, {
    switches: { answer: 'sources', answerEnd: 'stall' },
  });
  await stopped.input.fill('Stop');
  await stopped.input.press('Enter');
  await botTexts(stopped.page).filter({ hasText: 'le guide' }).waitFor();
  await stopped.page.getByRole('button', { name: 'Stop' }).click();
  await stopped.page.getByRole('button', { name: 'Copy' }).waitFor();
  await stopped.context.close();
  assert.equal(citationLists().length, 0, 'stopped');

  session.sim.switches.clear();
  const answered = await askedOn(supportPath, 'sources');
  await waitFor(() => citationLists().length === 1);
  const { conversationId } = session.sim.services.chat.streams().at(-1);
  await answered.context.close();
  session.sim.log.clear();

  const past = await openChat(browser, session, `/${ORGANIZATION.slug}/conversations/${conversationId}`);
  const button = past.page.getByRole('button', { name: 'Source 3', exact: true });
  await button.click();
  await past.page.getByText('page 12').waitFor();
  const [asked] = citationRequests();
  assert.equal(asked.query.source_number, '1');
  assert.match(asked.path, /\/query-executions\/[0-9a-f-]{36}\/sources\/citations$/);
  assert.equal(citationLists().length, 0, 'a past conversation asks for no sources');
  await past.context.close();
});

test('at 991 pixels a citation opens a window titled "Sources"; "See sources" on an earlier answer opens the list', async () => {
  const {
    context,
    page: tab,
    input,
  } = await askedOn(supportPath, 'sources', { contextOptions: { viewport: { width: 991, height: 800 } } });
  await tab.getByRole('button', { name: 'Source 1', exact: true }).click();
  const dialog = tab.getByRole('dialog', { name: 'Sources' });
  await dialog.getByText('page 12').waitFor();
  await dialog.getByRole('button', { name: 'Close window' }).click();
  await dialog.waitFor({ state: 'detached' });

  await waitFor(() => citationLists().length === 1);
  await input.fill('Et encore ?');
  await input.press('Enter');
  await botTexts(tab).nth(1).waitFor();
  await tab.getByRole('button', { name: 'Copy' }).waitFor();
  // An earlier answer builds its sources window the first time it opens, not before.
  assert.equal(await tab.locator('.tvq-chat-message__menu .tvq-overlay').count(), 0);
  await tab.locator('.lmk-messages__menu button').first().click();
  await tab.getByRole('menuitem', { name: 'See sources' }).click();
  const sources = tab.getByRole('dialog', { name: 'Sources' });
  await sources.locator('ol.lmk-sources > li').first().waitFor();
  assert.equal(await sources.locator('ol.lmk-sources > li').count(), 7);
  await context.close();
});

test('an answer that suggests a sources command frames its page in the side panel', async () => {
  const { context, page: tab } = await askedOn(supportPath, 'suggestSource');
  const frame = tab.locator('iframe.lmk-sources__iframe');
  await frame.waitFor();
  assert.equal(await frame.getAttribute('src'), page('guide.html'));
  const title = tab.locator('.lmk-commands__panel-header a');
  assert.equal(await title.textContent(), 'Guide de démarrage');
  await context.close();
});

test("the framed page runs its scripts on its own origin, sends its forms and opens windows, but never navigates the application's window", async () => {
  // The simulator's page, with a link to the top window, one to a new window and a form.
  const links =
    '<p><a id="top" href="/source-pages/brut" target="_top">haut</a> <a id="blank" href="/source-pages/brut" target="_blank">nouvelle</a></p>' +
    '<form id="form" action="/source-pages/brut"><input name="q" value="x"><button>Envoyer</button></form>';
  const opened = await openChat(browser, session, supportPath, { switches: { answer: 'suggestSource' } });
  await opened.page.route(page('guide.html'), async (route) => {
    const response = await route.fetch();
    await route.fulfill({ response, body: (await response.text()).replace('</body>', `${links}</body>`) });
  });
  await opened.input.fill('Le guide ?');
  await opened.input.press('Enter');
  const tab = opened.page;
  const frame = tab.frameLocator('iframe.lmk-sources__iframe');
  // Its script ran and reached its own origin.
  await frame.locator('#probe').filter({ hasText: 'sondé' }).waitFor();
  assert.ok(
    session.sim.services.files.reports().some((report) => report.started && report.page === page('guide.html')),
  );
  const appAddress = tab.url();

  await frame.locator('#top').click();
  const popup = tab.context().waitForEvent('page');
  await frame.locator('#blank').click();
  assert.equal((await popup).url(), page('brut'), 'a new window opens');
  await frame.locator('#form button').click();
  await waitFor(() => tab.frames().some((f) => f.url() === `${page('brut')}?q=x`));
  assert.equal(tab.url(), appAddress, 'the window stays on the application');
  assert.equal(await tab.getByRole('textbox', { name: 'Message' }).count(), 1);
  await opened.context.close();
});
