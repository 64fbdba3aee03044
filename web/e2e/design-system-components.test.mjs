// The component and application styles of the built sheet, on bare markup pages shaped like
// the components' output.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser, serveBuild } from './lib/harness.mjs';
import { openOffline, stylesheetPage } from './design-system-sheet.mjs';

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

const NAVIGATION = `
  <header class="tvq-header">
    <button type="button" class="tvq-btn tvq-header__burger-menu-btn tvq-btn--ghost tvq-btn--icon tvq-btn--lg" id="burger">${ICON}</button>
    <a class="tvq-header__name"><span class="tvq-header__prefix">Tovra</span><span class="tvq-font-bold tvq-header__suffix">Lumentrix</span></a>
  </header>
  <nav class="tvq-side-nav tvq-chat-side-nav tvq-header-side-nav tvq-side-nav--closed" id="nav">
    <div class="tvq-chat-side-nav__content">
      <div class="tvq-chat-side-nav__items"><div class="tvq-chat-side-nav__title">My assistants</div>
        <ul class="tvq-side-nav__items"><li class="tvq-side-nav__item tvq-chat-side-nav__item">
          <a class="tvq-side-nav__link tvq-side-nav__link--active" href="#"><span class="tvq-side-nav__link-text">Assistant</span></a>
        </li></ul>
      </div>
    </div>
  </nav>
  <div class="tvq-overlay tvq-header__overlay" tabindex="-1" id="overlay"></div>
  <main class="tvq-main" id="multi-apps-main"><div class="tvq-chat-page">${chatContent('content')}</div></main>`;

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
  <div class="lmk-loading-message lmk-loading-message--pulse tvq-flex" id="pulse">${ICON}<span>Searching</span></div>
  <div class="tvq-spinner tvq-spinner--md" role="status">
    <svg class="tvq-spinner__icon" viewBox="0 0 24 24" id="spinner"><circle class="tvq-spinner__icon-circle" cx="12" cy="12" r="10"/></svg>
  </div>
  <div class="tvq-typing-indicator" aria-live="polite" id="typing"><span></span><span></span><span></span></div>`;

const PAGINATION = `
  <div id="box" style="width: 576px">
    <nav class="tvq-pagination">
      <div class="tvq-pagination__sizes" id="sizes"><span class="tvq-pagination__total">1-10 of 23</span></div>
      <div class="tvq-pagination__pages"><button class="tvq-btn tvq-btn--ghost tvq-btn--icon tvq-btn--md">${ICON}</button></div>
    </nav>
  </div>`;

const LONG_WORD = 'x'.repeat(400);
const OVERFLOW = `
  <div class="tvq-chat-content" style="height: 600px">
    <div class="tvq-chat-content__col" id="col">
      <div class="tvq-chat-messages">
        <div class="tvq-chat-message"><div class="tvq-chat-message__content tvq-chat-message__content--human">
          <div class="tvq-chat-message__text" id="human">${LONG_WORD}</div></div></div>
        <div class="tvq-chat-message"><div class="tvq-chat-message__content tvq-chat-message__content--bot">
          <div class="tvq-chat-message__text" id="bot"><div class="lmk-markdown">
            <pre class="tvq-code-block tvq-code-block--multiline lmk-markdown__code-block" id="code"><code>${'const value = 1; '.repeat(40)}</code></pre>
            <table class="tvq-table"><tbody class="tvq-table__body"><tr class="tvq-table__row">
              ${'<td class="tvq-table__cell lmk-table__cell">wide cell text</td>'.repeat(30)}</tr></tbody></table>
          </div></div></div></div>
      </div>
    </div>
  </div>
  <div class="tvq-tag tvq-tag--sm tvq-tag--iris" id="tag"><span class="tvq-tag__label" id="tag-label">${'organisation-'.repeat(10)}</span></div>`;

const PAGES = {
  '/buttons.html': BUTTONS,
  '/chat.html': CHAT,
  '/navigation.html': NAVIGATION,
  '/drawer.html': DRAWER,
  '/toast.html': TOAST,
  '/motion.html': MOTION,
  '/pagination.html': PAGINATION,
  '/overflow.html': OVERFLOW,
};

let server;
let browser;
before(async () => {
  const routes = Object.fromEntries(Object.entries(PAGES).map(([path, body]) => [path, stylesheetPage(body)]));
  server = await serveBuild({ routes });
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

const open = (path, viewport) => openOffline(browser, `${server.origin}${path}`, viewport);
const style = (page, selector, property) =>
  page.evaluate(([s, p]) => getComputedStyle(document.querySelector(s))[p], [selector, property]);
const box = (page, selector) => page.locator(selector).boundingBox();
// Ends every running transition and animation, so the styles read are the final ones.
const finishTransitions = (page) => page.evaluate(() => document.getAnimations().forEach((a) => a.effect?.getTiming().iterations !== Infinity && a.finish()));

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

  test('the primary button, the header and the send button show the gradient, or the theme colour', async () => {
    const page = await open('/buttons.html');
    for (const selector of ['#primary', '#header', '#send']) {
      assert.match(await style(page, selector, 'backgroundImage'), /^linear-gradient\(145deg/, selector);
    }
    await setTheme(page);
    await finishTransitions(page);
    for (const selector of ['#primary', '#header', '#send']) {
      assert.equal(await style(page, selector, 'backgroundColor'), 'rgb(51, 102, 204)', selector);
      assert.equal(await style(page, selector, 'backgroundImage'), 'none', selector);
    }
    assert.equal(await style(page, '#primary', 'backgroundPosition'), '0% 0%');
    await page.hover('#primary');
    await finishTransitions(page);
    assert.equal(await style(page, '#primary', 'backgroundPosition'), '100% 0px');
    assert.equal(await style(page, '#primary', 'backgroundSize'), '300% auto');
    await page.hover('#send');
    await finishTransitions(page);
    assert.equal(await style(page, '#send', 'backgroundColor'), 'rgb(41, 82, 163)');
    // A disabled primary button does not slide.
    await page.hover('#disabled');
    await finishTransitions(page);
    assert.equal(await style(page, '#disabled', 'backgroundPosition'), '0% 0%');
    await page.close();
  });
});

describe('chat layout', () => {
  test('a short conversation sits at the bottom, a start page starts at the top', async () => {
    const page = await open('/chat.html', { width: 1000, height: 1400 });
    const [bottom, top] = await Promise.all(['#bottom', '#top'].map((s) => box(page, s)));
    const first = async (s) => box(page, `${s} .tvq-chat-message >> nth=0`);
    const footer = async (s) => box(page, `${s} .tvq-chat-footer`);
    const bottomFooter = await footer('#bottom');
    assert.equal(Math.round(bottomFooter.y + bottomFooter.height), Math.round(bottom.y + bottom.height));
    assert.ok((await first('#bottom')).y > bottom.y + bottom.height / 2, 'messages at the bottom');
    assert.ok((await first('#top')).y < top.y + 40, 'messages at the top');
    const topFooter = await footer('#top');
    assert.equal(Math.round(topFooter.y + topFooter.height), Math.round(top.y + top.height));
    await page.close();
  });

  test('the column is 800 px wide at 1000 px and 960 px at 1250 px, full width below lg', async () => {
    const page = await open('/chat.html', { width: 1000, height: 800 });
    const column = async () => (await box(page, '#bottom .tvq-chat-content__col')).width;
    assert.equal(await column(), 800);
    await page.setViewportSize({ width: 1250, height: 800 });
    assert.equal(await column(), 960);
    await page.setViewportSize({ width: 1450, height: 800 });
    assert.equal(await column(), 1120);
    await page.setViewportSize({ width: 700, height: 800 });
    assert.equal(await column(), 700 - 32);
    await page.close();
  });
});

describe('side navigation', () => {
  test('at 1280 px it is 256 px wide beside the content, with no burger', async () => {
    const page = await open('/navigation.html', { width: 1280, height: 800 });
    assert.equal((await box(page, '#nav')).width, 256);
    assert.equal((await box(page, '#nav')).y, 48);
    assert.equal(await style(page, '#burger', 'display'), 'none');
    assert.equal(await style(page, '#overlay', 'display'), 'none');
    assert.equal((await box(page, '#multi-apps-main')).x, 256);
    assert.equal((await box(page, '#multi-apps-main')).y, 48);
    await page.close();
  });

  test('at 991 px it is closed until the burger opens it over the content, the overlay behind', async () => {
    const page = await open('/navigation.html', { width: 991, height: 800 });
    assert.equal((await box(page, '#nav')).width, 0);
    assert.notEqual(await style(page, '#burger', 'display'), 'none');
    assert.equal(await style(page, '#overlay', 'pointerEvents'), 'none');
    // What the burger does: the navigation loses its closed modifier and the overlay opens.
    await page.evaluate(() => {
      document.getElementById('nav').classList.remove('tvq-side-nav--closed');
      document.getElementById('overlay').classList.add('tvq-overlay--open');
    });
    await finishTransitions(page);
    assert.equal((await box(page, '#nav')).width, 256);
    assert.equal((await box(page, '#multi-apps-main')).x, 0);
    const hit = (x, y) => page.evaluate(([px, py]) => document.elementFromPoint(px, py).closest('[id]')?.id, [x, y]);
    assert.equal(await hit(100, 300), 'nav');
    assert.equal(await hit(600, 300), 'overlay');
    assert.equal(await hit(600, 20), undefined, 'the header stays above the overlay');
    assert.equal(await style(page, '#overlay', 'opacity'), '1');
    await page.close();
  });
});

test('a drawer covers the header at its corner; its fields take the surface they sit on', async () => {
  const page = await open('/drawer.html', { width: 1280, height: 800 });
  await finishTransitions(page);
  const drawer = await box(page, '#drawer');
  assert.deepEqual([drawer.x, drawer.width, drawer.height], [1280 - 320, 320, 800]);
  const corner = await page.evaluate(() => document.elementFromPoint(1275, 5).closest('#drawer, #header')?.id);
  assert.equal(corner, 'drawer');
  assert.equal(await style(page, '#header-field', 'backgroundColor'), 'rgb(239, 237, 241)');
  assert.equal(await style(page, '#body-field', 'backgroundColor'), 'rgb(228, 226, 230)');
  await page.close();
});

test('a toast stands 16 px from the right and 64 px from the top, and leaves the window when hidden', async () => {
  const page = await open('/toast.html', { width: 1280, height: 800 });
  await finishTransitions(page);
  const shown = await box(page, '#toast');
  assert.equal(shown.x + shown.width, 1280 - 16);
  assert.equal(shown.y, 64);
  assert.equal(shown.width, 352, 'a long unbroken title wraps inside the toast');
  assert.equal(await style(page, '.tvq-notification__subtitle', 'whiteSpace'), 'pre-line');
  await page.evaluate(() => document.getElementById('toast').classList.replace('lmk-notification--show', 'lmk-notification--hide'));
  await page.evaluate(() => document.getAnimations().forEach((a) => a.finish()));
  assert.ok((await box(page, '#toast')).x >= 1280);
  await page.close();
});

describe('motion', () => {
  test('with reduced motion the pulsing line stands still while the spinner turns', async () => {
    const page = await open('/motion.html');
    const running = (selector) =>
      page.evaluate((s) => document.querySelector(s).getAnimations().map((a) => a.playState), selector);
    assert.deepEqual(await running('#pulse'), ['running']);
    await page.emulateMedia({ reducedMotion: 'reduce' });
    assert.deepEqual(await running('#pulse'), []);
    assert.equal(await style(page, '#pulse', 'opacity'), '1');
    assert.deepEqual(await running('#spinner'), ['running']);
    await page.close();
  });

  test('the three typing dots never share one opacity', async () => {
    const page = await open('/motion.html');
    // The dots' animations, paused and stepped through two cycles by their own clock.
    const samples = await page.evaluate(() => {
      const dots = [...document.querySelectorAll('#typing > span')];
      const animations = dots.map((dot) => dot.getAnimations()[0]);
      animations.forEach((a) => a.pause());
      const rows = [];
      for (let t = 0; t <= 3000; t += 10) {
        animations.forEach((a) => {
          a.currentTime = t;
        });
        rows.push(dots.map((dot) => Number(getComputedStyle(dot).opacity)));
      }
      return rows;
    });
    for (const [i, row] of samples.entries()) {
      assert.ok(new Set(row).size > 1, `all dots at ${row[0]} at ${i * 10} ms`);
    }
    const all = samples.flat();
    assert.equal(Math.max(...all), 0.7);
    assert.ok(Math.min(...all) < 0.01);
    await page.close();
  });
});

test('a pagination 576 px wide hides its page-size group, 577 px shows it', async () => {
  const page = await open('/pagination.html');
  assert.equal(await style(page, '#sizes', 'display'), 'none');
  await page.evaluate(() => {
    document.getElementById('box').style.width = '577px';
  });
  assert.equal(await style(page, '#sizes', 'display'), 'flex');
  await page.close();
});

test('long words, wide code and wide tables stay inside the chat column', async () => {
  const page = await open('/overflow.html', { width: 1000, height: 800 });
  const width = (selector) => page.evaluate((s) => {
    const element = document.querySelector(s);
    return { client: element.clientWidth, scroll: element.scrollWidth, box: element.getBoundingClientRect().width };
  }, selector);
  assert.equal((await width('html')).scroll, 1000, 'the page does not widen');
  const column = await width('#col');
  assert.ok((await width('#human')).box <= column.box);
  assert.ok((await width('#human')).scroll <= (await width('#human')).client, 'the long word wraps');
  const code = await width('#code');
  assert.ok(code.box <= column.box && code.scroll > code.client, 'the code block scrolls');
  const answer = await width('#bot');
  assert.ok(answer.box <= column.box && answer.scroll > answer.client, 'the wide table scrolls in the answer');
  assert.equal((await width('#tag')).box, 192);
  const label = await width('#tag-label');
  assert.ok(label.scroll > label.client);
  assert.equal(await style(page, '#tag-label', 'textOverflow'), 'ellipsis');
  await page.close();
});

test('on a touch screen a focused field uses 1rem text', async () => {
  const context = await browser.newContext({ viewport: { width: 400, height: 700 }, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.route(/^https?:\/\/(?!127\.0\.0\.1)/, (route) => route.abort());
  await page.goto(`${server.origin}/drawer.html`);
  assert.equal(await style(page, '#body-field', 'fontSize'), '14px');
  await page.focus('#body-field');
  assert.equal(await style(page, '#body-field', 'fontSize'), '16px');
  await context.close();
});
