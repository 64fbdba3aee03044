// The component and application styles of the built sheet, on bare markup pages shaped like
// the components' output, for what the signed-in application (app-looks.test.mjs) does not show.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { stylesheetPageHooks } from './design-system-sheet.mjs';

const ICON = '<svg viewBox="0 0 24 24" fill="currentColor" aria-hidden="true"><path d="M2 2h20v20H2z"/></svg>';

const BUTTONS = `
  <header class="tvq-header" id="header"></header>
  <div style="margin-top: 4rem">
    <button class="tvq-btn tvq-btn--primary tvq-btn--lg" id="primary">Primary</button>
    <button class="tvq-btn tvq-btn--secondary tvq-btn--lg" id="secondary">Secondary</button>
    <button class="tvq-btn tvq-btn--tertiary tvq-btn--sm" id="tertiary">Tertiary</button>
    <button class="tvq-btn tvq-btn--ghost tvq-btn--icon tvq-btn--md" id="ghost">${ICON}</button>
    <button class="tvq-btn tvq-btn--delft-blue tvq-btn--xs" id="delft-blue">Delft</button>
    <button class="tvq-btn tvq-btn--iris tvq-btn--md" id="iris">Iris</button>
    <button class="tvq-btn tvq-btn--danger tvq-btn--md" id="danger">Danger</button>
    <button class="tvq-btn tvq-btn--primary tvq-btn--lg" id="disabled" disabled>Disabled</button>
    <a class="tvq-btn tvq-btn--ghost tvq-btn--lg" id="disabled-link" aria-disabled="true" role="link">Link</a>
  </div>
  <div class="tvq-input-with-btn tvq-chat-input">
    <textarea class="tvq-input-with-btn__input">hello</textarea>
    <button class="tvq-btn tvq-input-with-btn__btn tvq-btn--primary tvq-btn--icon tvq-btn--md" id="send">${ICON}</button>
  </div>`;

const messages = (count) =>
  Array.from(
    { length: count },
    (_, i) => `<div class="tvq-chat-message"><div class="tvq-chat-message__content tvq-chat-message__content--bot">
      <div class="tvq-chat-message__text">Message ${i}</div></div></div>`,
  ).join('');

const chatContent = (id, extra = '') => `
  <div class="tvq-chat-content ${extra}" id="${id}">
    <div class="tvq-chat-content__col">
      <div class="tvq-chat-messages">${messages(2)}</div>
      <div class="tvq-chat-content__grow"></div>
      <footer class="tvq-chat-footer"><div class="tvq-input-with-btn tvq-chat-input"><textarea class="tvq-input-with-btn__input"></textarea></div></footer>
    </div>
  </div>`;

// Two chat pages side by side in fixed boxes: the plain one and the one laid out from the top.
const CHAT = `
  <div class="tvq-chat-page" style="height: 600px" id="page">${chatContent('bottom')}</div>
  <div class="tvq-chat-page" style="height: 600px">${chatContent('top', 'lmk-main__chat-content--top')}</div>`;

const DRAWER = `
  <header class="tvq-header" id="header"></header>
  <div class="tvq-overlay tvq-drawer__wrapper tvq-overlay--open" tabindex="-1"></div>
  <div><div class="tvq-drawer" role="dialog" id="drawer"><div class="tvq-drawer__content">
    <div class="tvq-drawer__header"><h2 class="tvq-title tvq-drawer__title">Organisation</h2>
      <input class="tvq-text-input tvq-text-input--md" id="header-field"></div>
    <div class="tvq-drawer__body"><input class="tvq-text-input tvq-text-input--md" id="body-field"></div>
  </div></div></div>`;

const TOAST = `
  <div class="lmk-notifications">
    <div class="tvq-notification tvq-notification--info tvq-notification--toast lmk-notification lmk-notification--show" role="status" id="toast">
      ${ICON.replace('<svg', '<svg class="tvq-notification__icon"')}
      <div class="tvq-notification__text"><div class="tvq-notification__title">${'Unbroken'.repeat(30)}</div>
        <div class="tvq-notification__subtitle">first line\nsecond line</div></div>
    </div>
  </div>`;

const MOTION = `
  <div class="tvq-spinner tvq-spinner--md" role="status">
    <svg class="tvq-spinner__icon" viewBox="0 0 24 24" id="spinner"><circle class="tvq-spinner__icon-circle" cx="12" cy="12" r="10"/></svg>
  </div>`;

const OVERFLOW = `
  <div class="tvq-tag tvq-tag--sm tvq-tag--iris" id="tag"><span class="tvq-tag__label" id="tag-label">${'organisation-'.repeat(10)}</span></div>`;

const PAGES = {
  '/buttons.html': BUTTONS,
  '/chat.html': CHAT,
  '/drawer.html': DRAWER,
  '/toast.html': TOAST,
  '/motion.html': MOTION,
  '/overflow.html': OVERFLOW,
};

const sheet = stylesheetPageHooks(PAGES);

const { open } = sheet;
const style = (page, selector, property) =>
  page.evaluate(([s, p]) => getComputedStyle(document.querySelector(s))[p], [selector, property]);
const box = (page, selector) => page.locator(selector).boundingBox();
// Ends every running transition and animation, so the styles read are the final ones.
const finishTransitions = (page) =>
  page.evaluate(() =>
    document.getAnimations().forEach((a) => a.effect?.getTiming().iterations !== Infinity && a.finish()),
  );

const THEME_COLOUR = '#3366CC';
const setTheme = (page) =>
  page.evaluate((colour) => {
    for (const name of ['--tvq-primary', '--tvq-ui-shell-header', '--tvq-chat-input-send-btn']) {
      document.documentElement.style.setProperty(name, colour);
    }
    document.documentElement.style.setProperty('--tvq-chat-input-send-btn-hover', '#2952A3');
  }, THEME_COLOUR);

describe('buttons', () => {
  test('each kind paints its tokens and each size its height', async () => {
    const page = await open('/buttons.html');
    const cases = [
      ['#secondary', 'rgb(228, 226, 230)', 'rgb(27, 27, 31)', 40],
      ['#tertiary', 'rgba(0, 0, 0, 0)', 'rgb(36, 53, 106)', 28],
      ['#ghost', 'rgba(0, 0, 0, 0)', 'rgb(36, 53, 106)', 32],
      ['#delft-blue', 'rgb(36, 53, 106)', 'rgb(255, 255, 255)', 20],
      ['#iris', 'rgb(97, 78, 206)', 'rgb(255, 255, 255)', 32],
      ['#danger', 'rgb(186, 26, 26)', 'rgb(255, 255, 255)', 32],
      ['#disabled', 'rgb(228, 226, 230)', 'rgb(119, 118, 122)', 40],
      ['#disabled-link', 'rgba(0, 0, 0, 0)', 'rgb(119, 118, 122)', 40],
    ];
    for (const [selector, background, colour, height] of cases) {
      assert.equal(await style(page, selector, 'backgroundColor'), background, selector);
      assert.equal(await style(page, selector, 'color'), colour, selector);
      assert.equal((await box(page, selector)).height, height, selector);
    }
    assert.equal(await style(page, '#tertiary', 'borderTopColor'), 'rgb(36, 53, 106)');
    assert.equal(await style(page, '#disabled', 'cursor'), 'not-allowed');
    // An icon-only button is square; its icon takes the button's text colour.
    assert.deepEqual(await box(page, '#ghost').then(({ width, height }) => [width, height]), [32, 32]);
    assert.equal(await style(page, '#ghost svg', 'color'), 'rgb(36, 53, 106)');
    assert.equal(await style(page, '#ghost svg', 'width'), '20px');
    await page.close();
  });

  test('with a theme the send button takes its hover token; a disabled primary button does not slide', async () => {
    const page = await open('/buttons.html');
    await setTheme(page);
    await page.hover('#send');
    await finishTransitions(page);
    assert.equal(await style(page, '#send', 'backgroundColor'), 'rgb(41, 82, 163)');
    assert.equal(await style(page, '#send', 'backgroundSize'), '300% auto');
    await page.hover('#disabled');
    await finishTransitions(page);
    assert.equal(await style(page, '#disabled', 'backgroundPosition'), '0% 0%');
    await page.close();
  });
});

test('messages stand 16 px apart, the first at the top of the list and the last at its bottom', async () => {
  const page = await open('/chat.html', { width: 1280, height: 800 });
  const list = await box(page, '#bottom .tvq-chat-messages');
  const [first, second] = await page
    .locator('#bottom .tvq-chat-message')
    .evaluateAll((nodes) => nodes.map((n) => n.getBoundingClientRect().toJSON()));
  assert.equal(first.top, list.y);
  assert.equal(second.top - first.bottom, 16);
  assert.equal(second.bottom, list.y + list.height);
  await page.close();
});

test('the chat column is 1120 px wide from xxl and full width below lg', async () => {
  const page = await open('/chat.html', { width: 1450, height: 800 });
  const column = async () => (await box(page, '#bottom .tvq-chat-content__col')).width;
  assert.equal(await column(), 1120);
  await page.setViewportSize({ width: 700, height: 800 });
  assert.equal(await column(), 700 - 32);
  await page.close();
});

test("a field in a drawer's header takes surface-container, one in its body surface-container-highest", async () => {
  const page = await open('/drawer.html', { width: 1280, height: 800 });
  assert.equal(await style(page, '#header-field', 'backgroundColor'), 'rgb(239, 237, 241)');
  assert.equal(await style(page, '#body-field', 'backgroundColor'), 'rgb(228, 226, 230)');
  await page.close();
});

test("a toast's long unbroken title wraps inside it and its subtitle keeps line breaks", async () => {
  const page = await open('/toast.html', { width: 1280, height: 800 });
  await finishTransitions(page);
  assert.equal((await box(page, '#toast')).width, 352);
  assert.equal(await style(page, '.tvq-notification__title', 'overflowWrap'), 'anywhere');
  assert.equal(await style(page, '.tvq-notification__subtitle', 'whiteSpace'), 'pre-line');
  await page.close();
});

test('with reduced motion the spinner still turns', async () => {
  const page = await open('/motion.html');
  await page.emulateMedia({ reducedMotion: 'reduce' });
  const running = await page.evaluate(() =>
    document
      .getElementById('spinner')
      .getAnimations()
      .map((a) => a.playState),
  );
  assert.deepEqual(running, ['running']);
  await page.close();
});

test('a long tag label is clipped with an ellipsis at 12rem', async () => {
  const page = await open('/overflow.html', { width: 1000, height: 800 });
  assert.equal((await box(page, '#tag')).width, 192);
  const label = await page.evaluate(() => {
    const element = document.getElementById('tag-label');
    return { client: element.clientWidth, scroll: element.scrollWidth };
  });
  assert.ok(label.scroll > label.client);
  assert.equal(await style(page, '#tag-label', 'textOverflow'), 'ellipsis');
  await page.close();
});

test('on a touch screen a focused field uses 1rem text', async () => {
  const context = await sheet.browser.newContext({
    viewport: { width: 400, height: 700 },
    isMobile: true,
    hasTouch: true,
  });
  const page = await context.newPage();
  await page.route(/^https?:\/\/(?!127\.0\.0\.1)/, (route) => route.abort());
  await page.goto(`${sheet.origin}/drawer.html`);
  assert.equal(await style(page, '#body-field', 'fontSize'), '14px');
  await page.focus('#body-field');
  assert.equal(await style(page, '#body-field', 'fontSize'), '16px');
  await context.close();
});
