// Assistant configurations of odd shapes, as a server with bugs would answer them, in the real
// application against the simulator: the page keeps its header, its navigation and the sign-out.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { ORGANIZATION_APPS } from '../../sim/src/assistantData.mjs';
import { waitFor } from './auth-fixture/session.mjs';
import { ORGANIZATION, chatSuite } from './chat-fixture/chat.mjs';

const suite = chatSuite();
const OBJECT = { text: 'pas un texte' };

/** Answers of the organization's configuration and of its assistants' configurations, rewritten. */
const CASES = [
  [
    'llm_apps that is a record',
    { organization: (config) => ({ ...config, llm_apps: { id: config.llm_apps[0].id } }) },
    'No application could be found.',
  ],
  [
    'titles, names and welcome messages that are records',
    { apps: (app) => ({ ...app, title: OBJECT, name: OBJECT, welcome_message: OBJECT }) },
  ],
  [
    'starters whose titles and icons are records',
    { apps: (app) => ({ ...app, starters: [{ title: OBJECT, prompt: 'Bonjour', icon: OBJECT }, 'x'] }) },
  ],
  [
    'commands and starters that are no lists',
    { apps: (app) => ({ ...app, commands: { general: OBJECT, message: 'x' }, starters: OBJECT }) },
  ],
];

async function rewrite(page, pattern, change) {
  await page.route(pattern, async (route) => {
    const response = await route.fetch();
    await route.fulfill({ response, json: change(await response.json()) });
  });
}

for (const [name, { organization, apps }, shown] of CASES) {
  test(`${name}: the header, the navigation and the sign-out stay`, async () => {
    const { session, browser } = suite;
    const context = await browser.newContext({ locale: 'en-US' });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    if (organization) await rewrite(page, (url) => url.pathname === '/lumentrix/chat-config', organization);
    if (apps)
      await rewrite(
        page,
        (url) => url.pathname === '/lumentrix/apps/chat-config',
        (list) => list.map(apps),
      );
    await page.goto(`${session.origin}/${ORGANIZATION.slug}/apps`);
    if (shown) await page.getByText(shown).waitFor();
    else {
      await page.getByRole('textbox', { name: 'Message' }).waitFor();
      await waitFor(
        async () => (await page.locator('a.lmk-main__nav__app').count()) === ORGANIZATION_APPS[ORGANIZATION.id].length,
      );
    }
    assert.equal(await page.getByText('Oops ! An error has occurred.').count(), 0);
    assert.equal(await page.getByText('pas un texte').count(), 0);
    await page.getByRole('button', { name: 'Profile' }).click();
    await page.getByRole('button', { name: 'Logout' }).click();
    await waitFor(() => session.requests(session.endpoint('logout')).length === 1);
    assert.deepEqual(errors, []);
    await context.close();
  });
}
