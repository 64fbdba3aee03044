// Where the focus goes when something closes or a control goes away, by keyboard, in the
// application against the simulator: back to the control that opened it, or to the nearest
// control that makes sense, never to the page's body.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { OWN_ORGANIZATION, TEST_USER } from '../../sim/src/testData.mjs';
import { waitFor } from './auth-fixture/session.mjs';
import { ORGANIZATION, appOf, chatSuite, openChat } from './chat-fixture/chat.mjs';

const suite = chatSuite();
const SUPPORT = `/${ORGANIZATION.slug}/app/${appOf('support-client').slug}`;
const PERSONAL = `/${ORGANIZATION.slug}/app/documents-perso`;
const TICKETS = `/${ORGANIZATION.slug}/app/tickets`;
const WORKFLOW = `/${ORGANIZATION.slug}/app/${appOf('flux-travail').slug}`;

const open = (path, switches) => openChat(suite.browser, suite.session, path, { switches });

/** Presses Enter on `locator`, as a keyboard user would. */
async function press(locator) {
  await locator.focus();
  await locator.press('Enter');
}

/** Waits until the focus is on `locator`'s element. */
async function focusOn(page, locator, what) {
  const handle = await locator.elementHandle();
  await page
    .waitForFunction((element) => document.activeElement === element, handle, { timeout: 10_000 })
    .catch(async () => {
      const active = await page.evaluate(() => document.activeElement?.outerHTML.slice(0, 160));
      assert.fail(`the focus is not on ${what} but on ${active}`);
    });
}

async function answered(page, input, text = 'Vos sources ?') {
  await input.fill(text);
  await input.press('Enter');
  await page.getByRole('button', { name: 'Copy' }).waitFor();
}

test('Escape on the organisation drawer gives the focus back to the button that opened it', async () => {
  const { context, page } = await open(`/${ORGANIZATION.slug}/apps`);
  for (const opener of [page.locator('#organizationIcon'), page.getByRole('button', { name: OWN_ORGANIZATION.name })]) {
    await press(opener);
    await page.getByRole('dialog').waitFor();
    await page.keyboard.press('Escape');
    await page.getByRole('dialog').waitFor({ state: 'detached' });
    await focusOn(page, opener, 'the drawer opener');
  }
  await context.close();
});

test("a panel's close button gives the focus back to its opener, or to the chat input when the opener is gone", async () => {
  const documents = await open(PERSONAL);
  const see = documents.page.getByRole('button', { name: 'See documents panel' });
  await press(see);
  await press(documents.page.getByRole('button', { name: 'Close lateral panel' }));
  await focusOn(documents.page, see, 'the documents button');
  await documents.context.close();

  const tickets = await open(TICKETS);
  await waitFor(() => suite.session.requests('/connect/v1/installed-connectors/basic').length > 0);
  const create = tickets.page.locator('.tvq-chat-footer').getByRole('button', { name: 'Create record' });
  await press(create);
  await tickets.page.getByLabel('Title (mandatory)').waitFor();
  await press(tickets.page.getByRole('button', { name: 'Close lateral panel' }));
  await focusOn(tickets.page, create, 'the record button');
  await tickets.context.close();

  // The source's button sits in a pop-over that closes when the panel opens.
  const sources = await open(SUPPORT, { answer: 'sources' });
  await answered(sources.page, sources.input);
  await press(sources.page.getByRole('button', { name: 'Sources', exact: true }));
  await press(sources.page.getByRole('button', { name: 'Open sources panel' }).first());
  await sources.page.locator('iframe.lmk-sources__iframe').waitFor();
  await press(sources.page.getByRole('button', { name: 'Close lateral panel' }));
  await focusOn(sources.page, sources.input, 'the chat input');
  await sources.context.close();
});

test('Stop, and an answer that ends under the focus, give the focus to the chat input', async () => {
  const { context, page, input } = await open(SUPPORT, { answerEnd: 'stall' });
  await input.fill('Une question');
  await input.press('Enter');
  await press(page.getByRole('button', { name: 'Stop' }));
  await page.getByRole('button', { name: 'Stop' }).waitFor({ state: 'detached' });
  await focusOn(page, input, 'the chat input');
  await context.close();

  const paced = await open(WORKFLOW, { answerPace: '100', answerEnd: 'end' });
  await paced.input.fill('Une autre');
  await paced.input.press('Enter');
  await paced.page.getByRole('button', { name: 'Stop' }).focus();
  await paced.page.getByRole('button', { name: 'Copy' }).waitFor({ timeout: 20_000 });
  await focusOn(paced.page, paced.input, 'the chat input');
  await paced.context.close();
});

test('a thumb keeps the focus through its sending, and so does its withdrawal', async () => {
  const { context, page, input } = await open(WORKFLOW);
  await answered(page, input, 'Bonjour');
  const up = page.getByRole('button', { name: 'Thumb up', exact: true });
  await press(up);
  await page.getByRole('button', { name: 'Thumb down', exact: true }).waitFor({ state: 'detached' });
  await focusOn(page, up, 'the thumb');
  await press(up);
  await page.getByRole('button', { name: 'Thumb down', exact: true }).waitFor();
  await focusOn(page, up, 'the thumb');
  await context.close();
});

test('a deleted document leaves the focus in the list; a sent record leaves it on the answer', async () => {
  suite.session.sim.services.datastore.clear();
  suite.session.sim.services.datastore.seed(
    ['premier.txt', 'second.txt'].map((name, index) => ({
      name,
      llm_app_id: '0f3c8a52-6b1d-4e97-a2c4-8d5e7f9b1a36',
      organization_id: OWN_ORGANIZATION.id,
      user_id: TEST_USER.id,
      created_at: new Date(Date.UTC(2026, 0, 1 + index)).toISOString(),
    })),
  );
  const documents = await open(PERSONAL);
  await press(documents.page.getByRole('button', { name: 'See documents panel' }));
  const card = documents.page.locator('.lmk-documents__card', { hasText: 'premier.txt' });
  await press(card.getByRole('button', { name: 'Options' }));
  await press(documents.page.getByRole('menuitem', { name: 'Delete' }));
  await card.waitFor({ state: 'detached' });
  await focusOn(documents.page, documents.page.locator('.lmk-documents__card button').first(), 'the list');
  await documents.context.close();

  const tickets = await open(TICKETS);
  await waitFor(() => suite.session.requests('/connect/v1/installed-connectors/basic').length > 0);
  await press(tickets.page.locator('.tvq-chat-footer').getByRole('button', { name: 'Create record' }));
  await tickets.page.getByLabel('Title (mandatory)').fill('Imprimante');
  await tickets.page.getByLabel(/Description/).fill('Elle ne répond plus');
  await press(tickets.page.locator('.tvq-chat-panel').getByRole('button', { name: 'OK' }));
  const notice = tickets.page.locator('.tvq-chat-panel .tvq-notification--success');
  await notice.waitFor();
  await focusOn(tickets.page, notice, 'the answer');
  await tickets.context.close();
});
