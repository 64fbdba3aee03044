// The chat screens in a narrow window, with the keyboard and the mouse, against the simulator:
// the closed navigation takes no focus, the header menus work while it is open, Escape, the
// overlay and a choice close it, its state and scroll survive a change of page; a reopened
// conversation shows the skeleton until its messages; table headers wrap at word boundaries;
// the side panel keeps its content inside, its menus inside the window and its controls within
// reach of the mouse while toasts show.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { OWN_ORGANIZATION, TEST_USER } from '../../sim/src/testData.mjs';
import { waitFor } from './auth-fixture/session.mjs';
import { ORGANIZATION, chatSuite, openChat } from './chat-fixture/chat.mjs';

const MAIN_PAGE = `/${ORGANIZATION.slug}/apps`;
const PERSONAL_PAGE = `/${ORGANIZATION.slug}/app/documents-perso`;
const PERSONAL = '0f3c8a52-6b1d-4e97-a2c4-8d5e7f9b1a36';
const NARROW = [
  [800, 600],
  [400, 300],
];

const suite = chatSuite();

const open = (path, [width, height], options = {}) =>
  openChat(suite.browser, suite.session, path, { ...options, contextOptions: { viewport: { width, height } } });

const navigation = (page) => page.locator('nav.tvq-chat-side-nav');
// The navigation as screen readers find it: there only while it is open.
const exposedNavigation = (page) => page.getByRole('navigation', { name: 'Chat history' });
const conversationLinks = (page) => navigation(page).locator('.lmk-main__nav__item');
const burger = (page) => page.locator('.tvq-header__burger-menu-btn');
const isOpen = (page) => navigation(page).evaluate((nav) => !nav.classList.contains('tvq-side-nav--closed'));
// Ends every finite transition and animation, so that what is read is where they end.
const finishMotion = (page) =>
  page.evaluate(() =>
    document.getAnimations().forEach((a) => a.effect?.getComputedTiming().iterations !== Infinity && a.finish()),
  );

async function openNavigation(page) {
  await burger(page).click();
  await waitFor(() => isOpen(page));
  await finishMotion(page);
}

/** Clicks at the middle of `locator` as the mouse does: whatever lies on top there gets the click. */
async function mouseClick(page, locator) {
  await locator.scrollIntoViewIfNeeded();
  const box = await locator.boundingBox();
  await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
}

/**
 * The focus stops from the burger button on, pressing Tab until the chat input has the focus:
 * for each, whether it lies in the navigation and its text.
 */
async function tabStops(page) {
  await burger(page).focus();
  const stops = [];
  for (let press = 0; press < 60; press += 1) {
    await page.keyboard.press('Tab');
    const stop = await page.evaluate(() => {
      const element = document.activeElement;
      return {
        inNavigation: Boolean(element?.closest('nav.tvq-side-nav')),
        text: (element?.getAttribute('aria-label') || element?.textContent || '').trim(),
        input:
          element?.getAttribute('aria-label') === 'Message' ||
          element?.getAttribute('placeholder') === 'Ask a question',
      };
    });
    if (stop.input) return stops;
    stops.push(stop);
  }
  throw new Error(`the chat input never took the focus: ${JSON.stringify(stops)}`);
}

describe('the navigation below 992 px', () => {
  for (const size of NARROW) {
    test(`at ${size.join('×')} Tab passes the closed navigation by and walks the open one in order`, async () => {
      const { context, page } = await open(MAIN_PAGE, size);
      await conversationLinks(page).first().waitFor({ state: 'attached' });
      await navigation(page).locator('.lmk-main__nav__load-more button').waitFor({ state: 'attached' });

      const closed = await tabStops(page);
      assert.deepEqual(
        closed.filter((stop) => stop.inNavigation),
        [],
        'no stop in the closed navigation',
      );
      assert.ok(closed.length > 0);
      assert.equal(await exposedNavigation(page).count(), 0);

      await openNavigation(page);
      assert.equal(await exposedNavigation(page).count(), 1);
      const inOrder = await navigation(page).evaluate((nav) =>
        [...nav.querySelectorAll('a, button')].map((element) =>
          (element.getAttribute('aria-label') || element.textContent).trim(),
        ),
      );
      const opened = await tabStops(page);
      assert.deepEqual(
        opened.filter((stop) => stop.inNavigation).map((stop) => stop.text),
        inOrder,
      );
      assert.equal(inOrder.at(-1), 'Load more');
      await context.close();
    });

    test(`at ${size.join('×')} "Logout" clicked in the profile menu over the open navigation signs out`, async () => {
      const { context, page } = await open(MAIN_PAGE, size);
      await openNavigation(page);
      await page.getByRole('button', { name: 'Profile' }).click();
      const logoutItem = page.getByRole('button', { name: 'Logout' });
      await logoutItem.waitFor();
      suite.session.sim.switches.set({ login: 'form' });
      suite.session.sim.log.clear();
      await mouseClick(page, logoutItem);
      await waitFor(() => suite.session.requests(suite.session.endpoint('logout')).length === 1);
      await page.locator('#sign-in').waitFor();
      await context.close();
    });
  }

  test('Escape, a click on the overlay and a choice close it, on the main page and on a conversation page', async () => {
    const { context, page } = await open(MAIN_PAGE, [800, 600]);
    await conversationLinks(page).nth(1).waitFor({ state: 'attached' });

    await openNavigation(page);
    await conversationLinks(page).first().focus();
    await page.keyboard.press('Escape');
    await waitFor(async () => !(await isOpen(page)));
    assert.equal(
      await burger(page).evaluate((button) => button === document.activeElement),
      true,
      'the focus goes back to the burger',
    );

    await openNavigation(page);
    await page.mouse.click(600, 400);
    await waitFor(async () => !(await isOpen(page)));

    // A choice on the main page, then one on the conversation page it led to.
    for (const index of [0, 1]) {
      await openNavigation(page);
      const link = conversationLinks(page).nth(index);
      const href = await link.getAttribute('href');
      await link.click();
      await page.waitForURL((url) => url.pathname === href);
      await waitFor(async () => !(await isOpen(page)));
    }
    await context.close();
  });

  test('its open state survives a change of page, and the list its scroll after "Load more"', async () => {
    const { context, page } = await open(MAIN_PAGE, [1280, 600]);
    const more = navigation(page).getByRole('button', { name: 'Load more' });
    await more.click();
    await waitFor(async () => (await conversationLinks(page).count()) > 4);
    const content = page.locator('.tvq-chat-side-nav__content');
    const scrolled = await content.evaluate((element) => {
      element.scrollTop = element.scrollHeight;
      return element.scrollTop;
    });
    assert.ok(scrolled > 0, 'the list is taller than the window');
    const last = conversationLinks(page).last();
    const href = await last.getAttribute('href');
    await last.click();
    await page.waitForURL((url) => url.pathname === href);
    await page.locator('.tvq-chat-message__content--human').first().waitFor();
    assert.equal(await content.evaluate((element) => element.scrollTop), scrolled);
    await context.close();

    const narrow = await open(MAIN_PAGE, [800, 600]);
    const link = conversationLinks(narrow.page).first();
    await openNavigation(narrow.page);
    const conversation = await link.getAttribute('href');
    await link.click();
    await narrow.page.waitForURL((url) => url.pathname === conversation);
    await openNavigation(narrow.page);
    await narrow.page.goBack();
    await narrow.page.waitForURL((url) => url.pathname === MAIN_PAGE);
    await narrow.page.getByRole('textbox', { name: 'Message' }).waitFor({ state: 'attached' });
    assert.equal(await isOpen(narrow.page), true);
    await narrow.context.close();
  });
});

test('a reopened conversation shows the skeleton, never the heading alone, until its messages', async () => {
  const { context, page } = await open(MAIN_PAGE, [800, 600]);
  const href = await conversationLinks(page).first().getAttribute('href');
  // Every state of the main region, as the page changes it: heading, skeleton, messages.
  await page.addInitScript(() => {
    window.__states = [];
    new MutationObserver(() => {
      const main = document.querySelector('main');
      if (!main) return;
      const state = [
        main.querySelector('h1') ? 'heading' : '',
        main.querySelector('.tvq-chat-message__skeleton, .tvq-chat-page__skeleton') ? 'skeleton' : '',
        main.querySelector('.tvq-chat-message') ? 'messages' : '',
      ]
        .join(' ')
        .trim();
      if (window.__states.at(-1) !== state) window.__states.push(state);
    }).observe(document, { childList: true, subtree: true });
  });
  suite.session.sim.switches.set({ listDelay: '1500' });
  await page.goto(`${suite.session.origin}${href}`);
  await page.locator('.tvq-chat-message__content--human').first().waitFor();
  const states = await page.evaluate(() => window.__states);
  assert.ok(states.includes('skeleton'), states.join(' | '));
  assert.deepEqual(
    states.filter((state) => state === 'heading'),
    [],
    states.join(' | '),
  );
  await context.close();
});

test('answer table headers wrap at word boundaries, as the data cells do', async () => {
  const { context, page, input } = await open(MAIN_PAGE, [800, 600], { switches: { answer: 'markdown' } });
  await input.fill('Un tableau');
  await input.press('Enter');
  const headers = page.locator('.lmk-markdown th');
  await headers.nth(11).waitFor();
  // A word broken across lines has more than one box.
  const broken = await page.evaluate(() =>
    [...document.querySelectorAll('.lmk-markdown th, .lmk-markdown td')].flatMap((cell) => {
      const text = cell.firstChild;
      if (!text || text.nodeType !== Node.TEXT_NODE) return [];
      const words = [];
      for (const match of text.data.matchAll(/\S+/g)) {
        const range = document.createRange();
        range.setStart(text, match.index);
        range.setEnd(text, match.index + match[0].length);
        if (range.getClientRects().length > 1) words.push(`${cell.tagName}: ${match[0]}`);
      }
      return words;
    }),
  );
  assert.deepEqual(broken, []);
  await context.close();
});

describe('the documents panel', () => {
  const seed = () =>
    suite.session.sim.services.datastore.seed(
      ['budget-prévisionnel-2027.pdf', 'notes.txt'].map((name) => ({
        llm_app_id: PERSONAL,
        organization_id: OWN_ORGANIZATION.id,
        user_id: TEST_USER.id,
        name,
        status: 'CREATED',
        token_count: 300,
      })),
    );

  /** Waits for the open menu that holds `item` and checks that it lies in the window, its items whole. */
  async function assertMenuInWindow(page, item) {
    const menu = page.locator('.tvq-overflow-menu__items', { has: page.getByRole('menuitem', { name: item }) });
    await menu.waitFor();
    await finishMotion(page);
    const placed = await menu.evaluate((element) => {
      const box = element.getBoundingClientRect();
      const clipped = [...element.querySelectorAll('[role="menuitem"]')].filter(
        (entry) => entry.scrollWidth > entry.clientWidth,
      );
      return {
        inside: box.left >= 0 && box.top >= 0 && box.right <= innerWidth - 4 && box.bottom <= innerHeight,
        box: [box.left, box.top, box.right, box.bottom],
        clipped: clipped.length,
        overflow: element.scrollWidth > element.clientWidth,
      };
    });
    assert.ok(placed.inside, JSON.stringify(placed));
    assert.equal(placed.clipped, 0);
    assert.equal(placed.overflow, false);
  }

  for (const size of NARROW) {
    test(`at ${size.join('×')} the content keeps the title's inset and the footer's and the card's menus stay in the window`, async () => {
      suite.session.sim.services.datastore.clear();
      seed();
      const { context, page } = await open(PERSONAL_PAGE, size);
      // Below 992 px the footer gathers its controls in the assistant's options menu.
      await page.getByRole('button', { name: "Assistant's options" }).click();
      await assertMenuInWindow(page, 'See documents panel');
      await page.getByRole('menuitem', { name: 'See documents panel' }).click();
      await page.locator('.lmk-documents__card').first().waitFor();
      await finishMotion(page);
      const outside = await page.evaluate(() => {
        const panel = document.querySelector('.tvq-chat-panel').getBoundingClientRect();
        const title = document.querySelector('.tvq-chat-panel__header-title').getBoundingClientRect();
        const inset = title.left - panel.left;
        const [left, right] = [title.left, panel.right - inset];
        const boxes = ['.tvq-meter__label', '.tvq-meter__value', '.tvq-meter', '.lmk-documents__card'].flatMap(
          (selector) =>
            [...document.querySelectorAll(`.tvq-chat-panel__body ${selector}`)].map((element) => [
              selector,
              element.getBoundingClientRect(),
            ]),
        );
        return {
          inset,
          outside: boxes
            .filter(([, box]) => box.left < left - 0.5 || box.right > right + 0.5)
            .map(([selector]) => selector),
        };
      });
      assert.ok(outside.inset >= 16, `the title's inset: ${outside.inset}`);
      assert.deepEqual(outside.outside, []);

      await page.locator('.lmk-documents__card').first().getByRole('button', { name: 'Options' }).click();
      await assertMenuInWindow(page, 'View the text');
      await context.close();
    });
  }

  for (const size of [
    [800, 600],
    [1280, 800],
    [1280, 900],
  ]) {
    test(`at ${size.join('×')} the panel's controls take the mouse while toasts show`, async () => {
      const { datastore } = suite.session.sim.services;
      datastore.clear();
      datastore.seed([
        {
          llm_app_id: PERSONAL,
          organization_id: OWN_ORGANIZATION.id,
          user_id: TEST_USER.id,
          name: 'long.txt',
          enabled: false,
          token_count: 5000,
          data: '# Titre',
        },
      ]);
      suite.session.sim.switches.set({ refusedFile: 'refus.txt', documentTokenLimit: '1000' });
      const { context, page } = await open(PERSONAL_PAGE, size);
      // Below 992 px the footer gathers its controls in the assistant's options menu.
      let upload = page.getByRole('button', { name: 'Upload a file' });
      const gathered = page.getByRole('button', { name: "Assistant's options" });
      await upload.or(gathered).waitFor();
      if (!(await upload.isVisible())) {
        await gathered.click();
        upload = page.getByRole('menuitem', { name: 'Upload a file' });
      }
      const [chooser] = await Promise.all([page.waitForEvent('filechooser'), upload.click()]);
      await chooser.setFiles(
        ['notes.txt', 'refus.txt'].map((name) => ({ name, mimeType: 'text/plain', buffer: Buffer.from(name) })),
      );
      const close = page.getByRole('button', { name: 'Close lateral panel' });
      await close.waitFor();
      const card = page.locator('.lmk-documents__card', { hasText: 'long.txt' });
      const options = card.getByRole('button', { name: 'Options' });
      await options.waitFor();
      await finishMotion(page);

      // Chooses in the card's options menu, all with the mouse.
      const choose = async (name) => {
        await mouseClick(page, options);
        const item = page.getByRole('menuitem', { name });
        await item.waitFor();
        await finishMotion(page);
        await mouseClick(page, item);
      };

      // Two error toasts that stay until closed: the refused file and the context's capacity.
      await choose('Enable');
      const errors = page.locator('.lmk-notification.tvq-notification--error');
      await waitFor(async () => (await errors.count()) === 2);
      await card.getByText('Disabled').waitFor();
      await finishMotion(page);

      await choose('View the text');
      const back = page.getByRole('button', { name: 'Go back' });
      await back.waitFor();
      await finishMotion(page);
      await mouseClick(page, back);
      await card.waitFor();
      await finishMotion(page);

      if (size[0] >= 992) {
        const overPanel = await page.evaluate(() => {
          const panel = document.querySelector('.tvq-chat-panel').getBoundingClientRect();
          return [...document.querySelectorAll('.lmk-notification--show')].filter(
            (toast) => toast.getBoundingClientRect().right > panel.left,
          ).length;
        });
        assert.equal(overPanel, 0, 'no toast over the panel beside the chat');
      }

      await mouseClick(page, close);
      await close.waitFor({ state: 'detached' });
      assert.equal(await errors.count(), 2);

      // The upload's info toast has hidden itself: out of sight, as beside an open panel it
      // slides out over the panel.
      await page.locator('.lmk-notification--hide').waitFor({ state: 'attached' });
      await finishMotion(page);
      const hidden = await page
        .locator('.lmk-notification--hide')
        .evaluateAll((toasts) => toasts.map((toast) => getComputedStyle(toast).visibility));
      assert.deepEqual([...new Set(hidden)], ['hidden']);

      await context.close();
    });
  }
});
