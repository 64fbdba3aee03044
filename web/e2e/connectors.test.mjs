// Connector commands of the real application against the simulator's connect API and
// connector-call service: the footer buttons and menu items, the panel titles, the record
// form with its validation and answers, the records list with its answers, French, a fresh
// form after closing, and a suggested records command.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ACTIVE_CONNECTOR, RECORDS } from '../../sim/src/connectorData.mjs';
import { waitFor } from './auth-fixture/session.mjs';
import { ORGANIZATION, appOf, chatSuite, openChat } from './chat-fixture/chat.mjs';

const suite = chatSuite();
const TICKETS = `/${ORGANIZATION.slug}/app/tickets`;
const ARCHIVES = `/${ORGANIZATION.slug}/app/tickets-archives`;
const SUPPORT = appOf('support-client');

const calls = () => suite.session.sim.log.list().filter((r) => r.method === 'POST' && r.path === '/connect-si/v1/call');
const connectorLists = () => suite.session.requests('/connect/v1/installed-connectors/basic');
const panel = (page) => page.locator('.tvq-chat-panel');
const open = (path, options) => openChat(suite.browser, suite.session, path, options);

/** The page once the installed connectors have been read (the footer's buttons depend on them). */
async function openTickets(path = TICKETS, options = {}) {
  const opened = await open(path, options);
  await waitFor(() => connectorLists().length > 0);
  return opened;
}

async function openCreateFromFooter(page) {
  await page.getByRole('button', { name: 'Create record' }).click();
  await page.getByLabel('Title (mandatory)').waitFor();
}

async function openRecords(page) {
  await page.getByRole('button', { name: 'See my records' }).click();
}

test('a general list of record creation on the inactive connector and records without connector shows only "See my records"', async () => {
  const { context, page, errors } = await openTickets(ARCHIVES);
  const [listed] = connectorLists();
  assert.equal(listed.query.type, 'ITSM');
  assert.equal(listed.headers['x-tovra-organization-id'], ORGANIZATION.id);
  assert.match(listed.headers.authorization, /^Bearer /);
  await page.getByRole('button', { name: 'See my records' }).waitFor();
  assert.equal(await page.getByRole('button', { name: 'Create record' }).count(), 0);
  await openRecords(page);
  await panel(page).waitFor();
  assert.equal(await page.locator('.lmk-commands__panel-header').textContent(), 'My records');
  assert.equal(await page.locator('.tvq-chat-panel__body').innerHTML(), '', 'no connector, no body');
  assert.equal(calls().length, 0);
  assert.deepEqual(errors, []);
  await context.close();
});

test('panel titles: footer creation keeps the catalogue title, the message menu the panel title and the question; a source is a link', async () => {
  const { context, page, input } = await openTickets();
  await openCreateFromFooter(page);
  assert.equal(await page.locator('.lmk-commands__panel-header').textContent(), 'Create record');
  assert.equal(await page.getByLabel('Description').inputValue(), '');
  await page.getByRole('button', { name: 'Close lateral panel' }).click();
  await panel(page).waitFor({ state: 'detached' });

  await input.fill('Mon imprimante ne répond plus');
  await input.press('Enter');
  await page.getByRole('button', { name: 'Copy' }).waitFor();
  await page.getByRole('button', { name: 'Options' }).click();
  assert.equal(
    await page.getByRole('menuitem', { name: 'Ticket archivé' }).count(),
    0,
    'the inactive connector has no item',
  );
  await page.getByRole('menuitem', { name: 'Créer un ticket' }).click();
  await page.getByLabel('Title (mandatory)').waitFor();
  const header = page.locator('.lmk-commands__panel-header');
  assert.equal(await header.textContent(), 'Signaler un incident');
  assert.equal(await header.locator('a').count(), 0, 'a title without address is text');
  assert.equal(await page.getByLabel('Description').inputValue(), 'Mon imprimante ne répond plus');
  await context.close();

  const sourced = await openTickets(TICKETS, { switches: { answer: 'suggestSource' } });
  await sourced.input.fill('Le guide ?');
  await sourced.input.press('Enter');
  const link = sourced.page.locator('.lmk-commands__panel-header a');
  await link.waitFor();
  assert.equal(await link.textContent(), 'Guide de démarrage');
  assert.equal(await link.getAttribute('href'), `${suite.session.sim.baseUrl}/source-pages/guide.html`);
  await sourced.context.close();
});

test('an empty required title sends nothing; a valid form sends the values, the requester and the five headers', async () => {
  const { context, page } = await openTickets();
  await openCreateFromFooter(page);
  await page.getByRole('button', { name: 'OK' }).click();
  await page.getByText('This field is required').waitFor();
  await page.getByText('Invalid form').waitFor();
  await page.getByText('Please complete the indicated fields as requested.').waitFor();
  assert.equal(calls().length, 0);

  await page.getByLabel('Title (mandatory)').fill('Écran noir');
  await page.getByRole('button', { name: 'OK' }).click();
  await page.getByText('Record created with number 42.').waitFor();
  const [call] = calls();
  assert.deepEqual(call.body, {
    action: 'CREATE_RECORD',
    request: { title: 'Écran noir', description: '', userEmail: 'helene.martin@tovra.test', userLogin: 'hmartin' },
  });
  assert.equal(call.headers['x-tovra-installed-connector-id'], ACTIVE_CONNECTOR.id);
  assert.equal(call.headers['x-tovra-organization-id'], ORGANIZATION.id);
  assert.match(call.headers.authorization, /^Bearer [\w-]+\.[\w-]+\.[\w-]+$/);
  assert.equal(call.headers.accept, 'application/json');
  assert.equal(call.headers['content-type'], 'application/json');
  assert.deepEqual(
    Object.keys(call.headers)
      .filter((name) => name.startsWith('x-tovra-'))
      .sort(),
    ['x-tovra-installed-connector-id', 'x-tovra-organization-id'],
  );
  assert.equal(await page.getByLabel('Title (mandatory)').count(), 0, 'the success replaces the form');
  await context.close();
});

test('Enter in the title while "Submitting in progress" sends nothing more: one record, read-only fields', async () => {
  const { context, page } = await openTickets();
  await openCreateFromFooter(page);
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await page.route('**/connect-si/v1/call', async (route) => {
    await held;
    await route.continue();
  });
  const title = page.getByLabel('Title (mandatory)');
  await title.fill('Écran noir');
  await title.press('Enter');
  await page.getByText('Submitting in progress').waitFor();
  for (let press = 0; press < 3; press += 1) await title.press('Enter');
  assert.equal(await title.getAttribute('readonly'), '');
  await title.pressSequentially('x');
  assert.equal(await title.inputValue(), 'Écran noir');
  release();
  await page.getByText('Record created with number 42.').waitFor();
  assert.equal(calls().length, 1);
  await context.close();
});

test('record creation answers: an empty 200, a 201, and a 500 that keeps the values for another try', async () => {
  for (const [answer, shown] of [
    ['empty', 'Record created.'],
    ['201', 'Record created with number 42.'],
    ['notJson', 'Record created.'],
  ]) {
    const { context, page } = await openTickets(TICKETS, { switches: { createRecordAnswer: answer } });
    await openCreateFromFooter(page);
    await page.getByLabel('Title (mandatory)').fill('Panne');
    await page.getByRole('button', { name: 'OK' }).click();
    await page.getByText(shown, { exact: true }).waitFor();
    await context.close();
  }

  suite.session.reset();
  const { context, page } = await openTickets(TICKETS, { switches: { createRecordAnswer: '500' } });
  await openCreateFromFooter(page);
  await page.getByLabel('Title (mandatory)').fill('Panne');
  await page.getByLabel('Description').fill('Depuis ce matin');
  await page.getByRole('button', { name: 'OK' }).click();
  await page.getByText('An error occurred.').waitFor();
  assert.equal(await page.getByLabel('Title (mandatory)').inputValue(), 'Panne');
  assert.equal(await page.getByLabel('Description').inputValue(), 'Depuis ce matin');
  suite.session.sim.switches.set({ createRecordAnswer: null });
  await page.getByRole('button', { name: 'OK' }).click();
  await page.getByText('Record created with number 42.').waitFor();
  assert.equal(calls().length, 2);
  await context.close();
});

test('closing the panel and opening the same command again starts a fresh form', async () => {
  const { context, page } = await openTickets();
  await openCreateFromFooter(page);
  await page.getByRole('button', { name: 'OK' }).click();
  await page.getByText('Invalid form').waitFor();
  await page.getByLabel('Title (mandatory)').fill('Brouillon');
  await page.getByRole('button', { name: 'Close lateral panel' }).click();
  await panel(page).waitFor({ state: 'detached' });
  await openCreateFromFooter(page);
  assert.equal(await page.getByLabel('Title (mandatory)').inputValue(), '');
  assert.equal(await page.getByText('Invalid form').count(), 0);
  await context.close();
});

test('the records: cards in order, five lines of a long description, no iframe, image or script, no link for javascript:', async () => {
  const { context, page, errors } = await openTickets();
  await openRecords(page);
  const cards = page.locator('.ggl-card__container > .tvq-tile');
  await cards.first().waitFor();
  assert.equal(await cards.count(), RECORDS.length);
  assert.deepEqual(await page.locator('.ggl-card__container strong:not(.tvq-flex)').allTextContents(), [
    'INC-1042',
    'INC-1041',
    'INC-1040',
  ]);
  assert.equal(await page.locator('.lmk-commands__panel-header').textContent(), 'My records');
  const [call] = calls();
  assert.deepEqual(call.body, {
    action: 'GET_RECORDS',
    installedConnectorId: ACTIVE_CONNECTOR.id,
    request: { userEmail: 'helene.martin@tovra.test', userLogin: 'hmartin' },
  });

  assert.equal(await cards.nth(0).locator('.tvq-text-xs').textContent(), 'March 21, 2026 at 10:30:15 AM');
  assert.equal(await cards.nth(0).locator('a').getAttribute('href'), RECORDS[0].recordUrl);
  assert.equal(await cards.nth(0).locator('a').getAttribute('target'), '_blank');
  const clip = await cards
    .nth(0)
    .locator('.ggl-card__description .tvq-key-value__value')
    .evaluate((value) => {
      const box = value.getBoundingClientRect();
      const lines = [...value.querySelectorAll('p')].map((p) => p.getBoundingClientRect());
      return {
        shown: lines.filter((line) => line.top >= box.top && line.bottom <= box.bottom + 1).length,
        total: lines.length,
      };
    });
  assert.deepEqual(clip, { shown: 5, total: 8 });

  const hostile = cards.nth(1);
  assert.equal(await hostile.locator('a[href]').count(), 0, 'javascript: gives no link');
  assert.equal(await hostile.locator('iframe, img, script').count(), 0);
  assert.equal(await hostile.locator('ul.ggl-list li').count(), 2);
  assert.equal(await hostile.locator('strong.tvq-flex').textContent(), 'Étapes');
  assert.equal(await page.evaluate(() => window.__tripped), undefined);
  const undated = cards.nth(2);
  assert.equal(await undated.locator('.tvq-text-xs').count(), 0, 'a date that does not parse is left out');
  assert.equal(
    await page.evaluate(() => document.head.lastElementChild.outerHTML.includes('ggl-card__container')),
    true,
  );
  assert.deepEqual(errors, []);
  await context.close();
});

test('records answers: an empty list, a requester not found, other failures', async () => {
  const cases = [
    ['emptyList', 'No element to display.'],
    ['requesterNotFound', 'Your login does not match any known login.'],
    ['500', 'An error occured.'],
    ['notJson', 'An error occured.'],
    ['notList', 'An error occured.'],
  ];
  for (const [answer, shown] of cases) {
    const { context, page } = await openTickets(TICKETS, { switches: { getRecordsAnswer: answer } });
    await openRecords(page);
    await page.locator('.tvq-chat-panel__body').getByText(shown).waitFor();
    await context.close();
  }
});

test('in French the records list speaks French', async () => {
  const { context, page } = await openTickets(TICKETS, {
    switches: { getRecordsAnswer: 'emptyList' },
    contextOptions: { locale: 'fr-FR' },
  });
  await page.getByRole('button', { name: 'Voir mes tickets' }).click();
  await page.getByText('Aucun élément à afficher.').waitFor();
  await context.close();
});

const SUGGESTED = [
  ['records', 'suggestRecords', () => calls().length, '.ggl-card__container'],
  ['framed source', 'suggestSource', (frames) => frames.length, 'iframe.lmk-sources__iframe'],
];
for (const [name, answer, loads, shown] of SUGGESTED) {
  test(`a suggested ${name} command from a start page mounts its panel body once: one load`, async () => {
    const { context, page, input } = await openTickets(`/${ORGANIZATION.slug}/apps/${SUPPORT.slug}`, {
      switches: { answer },
    });
    const frames = [];
    page.on('request', (request) => request.url().endsWith('/source-pages/guide.html') && frames.push(request.url()));
    const chat = page.waitForResponse((r) => /\/query-executions\?is_stream_mode=true$/.test(r.url()));
    await input.fill('Et alors ?');
    await input.press('Enter');
    const serverId = (await chat).headers()['x-tovra-conversation-id'];
    // The conversation has moved to the server's id once its link in the navigation is the current page.
    await page.locator(`a[href="/${ORGANIZATION.slug}/conversations/${serverId}"][aria-current="page"]`).waitFor();
    await page.getByRole('button', { name: 'Copy' }).waitFor();
    await page.locator(shown).waitFor();
    assert.equal(loads(frames), 1);
    await context.close();
  });
}

test('a suggested records command opens the panel, and again when the user comes back to that conversation', async () => {
  const { context, page, input } = await openTickets(`/${ORGANIZATION.slug}/apps/${SUPPORT.slug}`, {
    switches: { answer: 'suggestRecords' },
  });
  await input.fill('Mes tickets ?');
  await input.press('Enter');
  await page.locator('.ggl-card__container').waitFor();
  assert.equal(await page.locator('.lmk-commands__panel-header').textContent(), 'My records');
  const conversationPath = new URL(page.url()).pathname;
  const readBefore = calls().length;
  assert.match(conversationPath, /\/conversations\//);

  await page.locator('a.lmk-main__nav__app', { hasText: 'Rédaction' }).click();
  await page.waitForURL((url) => !url.pathname.includes('/conversations/'));
  await panel(page).waitFor({ state: 'detached' });
  await page.goBack();
  await page.waitForURL((url) => url.pathname === conversationPath);
  await page.locator('.ggl-card__container').waitFor();
  assert.ok(calls().length > readBefore, 'the records were read again');
  await context.close();
});
