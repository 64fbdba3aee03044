// axe-core over the application's views against the simulator, in English and in French, at
// 1280×800 and 800×600: no violation of impact serious or critical.
import { createRequire } from 'node:module';
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { waitFor } from './auth-fixture/session.mjs';
import { ORGANIZATION, appOf, chatSuite, openChat } from './chat-fixture/chat.mjs';

const axeSource = createRequire(import.meta.url)('axe-core').source;

const suite = chatSuite();
const SUPPORT = `/${ORGANIZATION.slug}/app/${appOf('support-client').slug}`;
const MAIN_PAGE = `/${ORGANIZATION.slug}/apps`;
const PERSONAL = `/${ORGANIZATION.slug}/app/documents-perso`;
const TICKETS = `/${ORGANIZATION.slug}/app/tickets`;

const LANGUAGES = [
  {
    locale: 'en-US',
    copy: 'Copy',
    openPanel: 'Open sources panel',
    user: 'Profile',
    documents: 'See documents panel',
    options: "Assistant's options",
    record: /Create record/,
  },
  {
    locale: 'fr-FR',
    copy: 'Copier',
    openPanel: 'Ouvrir le panneau des sources',
    user: 'Profil',
    documents: 'Afficher le panneau des documents',
    options: "Options de l'assistant",
    record: /Créer/,
  },
];
const SIZES = [
  { width: 1280, height: 800 },
  { width: 800, height: 600 },
];

// Ends every finite transition and animation, so that colours are read where they end.
const finishMotion = (page) =>
  page.evaluate(() =>
    document.getAnimations().forEach((a) => a.effect?.getComputedTiming().iterations !== Infinity && a.finish()),
  );

/** The serious and critical violations of the page as it is now, one line each. */
async function violations(page) {
  await finishMotion(page);
  await page.evaluate(axeSource);
  const found = await page.evaluate(async () => {
    // The focus guards of the Headless UI pop-overs, menus and dialogs the design system is built
    // on are hidden buttons that hand the focus on the moment they get it, so no reader ever
    // lands on one: they alone are left out of the check.
    const context = { include: [document], exclude: [['[data-headlessui-focus-guard]']] };
    const { violations: list } = await window.axe.run(context, { resultTypes: ['violations'] });
    return list.map(({ id, impact, nodes }) => ({
      id,
      impact,
      nodes: nodes.map((node) => `${node.target.join(' ')} ${node.html.slice(0, 160)}`),
    }));
  });
  return found.filter(({ impact }) => impact === 'serious' || impact === 'critical');
}

async function asked(page, input, text = 'Vos sources ?') {
  await input.fill(text);
  await input.press('Enter');
}

/** Each view: the address, the switches, and what to do once its chat input is there. */
const VIEWS = [
  { name: 'the main page', path: MAIN_PAGE },
  { name: 'a single assistant', path: SUPPORT },
  {
    name: 'an answer with citations and sources',
    path: SUPPORT,
    switches: { answer: 'sources' },
    show: async ({ page, input, texts }) => {
      await asked(page, input);
      await page.getByRole('button', { name: texts.copy }).waitFor();
    },
  },
  {
    name: 'an opened citation',
    path: SUPPORT,
    switches: { answer: 'sources' },
    show: async ({ page, input, texts }) => {
      await asked(page, input);
      await page.getByRole('button', { name: texts.copy }).waitFor();
      await page.locator('.lmk-sources__citation-btn').first().click();
      await page.locator('.tvq-popover__content, .tvq-modal').first().waitFor();
    },
  },
  {
    name: 'a source in the side panel',
    path: SUPPORT,
    switches: { answer: 'sources' },
    show: async ({ page, input, texts }) => {
      await asked(page, input);
      await page.getByRole('button', { name: texts.copy }).waitFor();
      await page.getByRole('button', { name: 'Sources', exact: true }).click();
      await page.getByRole('button', { name: texts.openPanel }).first().click();
      await page.locator('iframe.lmk-sources__iframe').waitFor();
    },
  },
  {
    name: 'the organisation drawer',
    path: MAIN_PAGE,
    show: async ({ page }) => {
      await page.locator('#organizationIcon').click();
      await page.getByRole('dialog').waitFor();
    },
  },
  {
    name: 'the profile menu',
    path: MAIN_PAGE,
    show: async ({ page, texts }) => {
      await page.getByRole('button', { name: texts.user }).click();
      await page.locator('.lmk-main__profile-email').waitFor();
    },
  },
  {
    name: 'the record form',
    path: TICKETS,
    show: async ({ page, texts }) => {
      await waitFor(() => suite.session.requests('/connect/v1/installed-connectors/basic').length > 0);
      await page.locator('.tvq-chat-footer').getByRole('button', { name: texts.record }).first().click();
      await page.locator('.tvq-chat-panel form').waitFor();
    },
  },
  {
    name: 'the documents panel',
    path: PERSONAL,
    show: async ({ page, texts }) => {
      // Below 992 pixels the document controls are one menu.
      if (page.viewportSize().width < 992) {
        await page.getByRole('button', { name: texts.options }).click();
        await page.getByRole('menuitem', { name: texts.documents }).click();
      } else await page.getByRole('button', { name: texts.documents }).click();
      await page.locator('.tvq-chat-panel').waitFor();
    },
  },
];

/** Pages with no chat: each waits for its heading. */
const ERROR_VIEWS = [
  { name: 'an unknown address', path: '/nowhere/at/all/here' },
  { name: 'an organisation answered 500', path: MAIN_PAGE, switches: { organization: '500' } },
  { name: 'an unknown assistant', path: `/${ORGANIZATION.slug}/app/no-such-assistant` },
];

for (const view of VIEWS) {
  test(`axe: ${view.name}`, async () => {
    const found = [];
    for (const texts of LANGUAGES) {
      for (const viewport of SIZES) {
        const opened = await openChat(suite.browser, suite.session, view.path, {
          switches: view.switches,
          contextOptions: { locale: texts.locale, viewport },
        });
        try {
          await view.show?.({ ...opened, texts });
          for (const v of await violations(opened.page)) found.push({ at: `${texts.locale} ${viewport.width}`, ...v });
        } finally {
          await opened.context.close();
        }
      }
    }
    assert.deepEqual(found, []);
  });
}

for (const view of ERROR_VIEWS) {
  test(`axe: ${view.name}`, async () => {
    const found = [];
    for (const texts of LANGUAGES) {
      for (const viewport of SIZES) {
        suite.session.sim.switches.set(view.switches ?? {});
        const context = await suite.browser.newContext({ locale: texts.locale, viewport });
        try {
          const page = await context.newPage();
          await page.goto(`${suite.session.origin}${view.path}`);
          await page.getByRole('alert').waitFor({ timeout: 20_000 });
          for (const v of await violations(page)) found.push({ at: `${texts.locale} ${viewport.width}`, ...v });
        } finally {
          await context.close();
        }
      }
    }
    assert.deepEqual(found, []);
  });
}
