// The component and application styles on the signed-in application against the simulator:
// the navigation's widths, the organisation's theme, the chat layout, a toast, the pulsing
// line and the typing dots, the documents' pagination, the organisation drawer, and content
// too long or too wide for its container.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { OWN_ORGANIZATION, TEST_USER } from '../../sim/src/testData.mjs';
import { ORGANIZATION, appOf, botTexts, chatSuite, humanTexts, openChat } from './chat-fixture/chat.mjs';

const SUPPORT = appOf('support-client');
const PERSONAL = '0f3c8a52-6b1d-4e97-a2c4-8d5e7f9b1a36';
const MAIN_PAGE = `/${ORGANIZATION.slug}/apps`;
const singleApp = (app) => `/${ORGANIZATION.slug}/app/${app.slug}`;
const THEME = 'rgb(51, 102, 204)';

const suite = chatSuite();

const open = (path, { width = 1280, height = 800, switches } = {}) =>
  openChat(suite.browser, suite.session, path, { switches, contextOptions: { viewport: { width, height } } });

const style = (locator, property) => locator.evaluate((element, p) => getComputedStyle(element)[p], property);
// Ends every finite transition and animation, so that what is read is where they end.
const finishMotion = (page) =>
  page.evaluate(() =>
    document.getAnimations().forEach((a) => a.effect?.getComputedTiming().iterations !== Infinity && a.finish()),
  );
// The element at a point: the first of `ids` (element selectors) that holds it, or null.
const hit = (page, x, y, selectors) =>
  page.evaluate(
    ([px, py, list]) => {
      const element = document.elementFromPoint(px, py);
      return list.find((selector) => element?.closest(selector)) ?? null;
    },
    [x, y, selectors],
  );

test('at 1280 px the navigation is 256 px beside the content; at 991 px the burger opens it over the content', async () => {
  const wide = await open(MAIN_PAGE);
  const nav = wide.page.getByRole('navigation', { name: 'Chat history' });
  await nav.getByRole('link').first().waitFor();
  assert.equal((await nav.boundingBox()).width, 256);
  assert.equal(await wide.page.locator('.tvq-header__burger-menu-btn').isVisible(), false);
  assert.equal((await wide.page.locator('#multi-apps-main').boundingBox()).x, 256);
  await wide.context.close();

  const { context, page } = await open(MAIN_PAGE, { width: 991 });
  // Closed, it is hidden from screen readers: found by its class.
  const narrowNav = page.locator('nav.tvq-chat-side-nav');
  assert.equal((await narrowNav.boundingBox())?.width ?? 0, 0);
  await page.getByRole('button', { name: 'Open menu' }).click();
  await finishMotion(page);
  const box = await narrowNav.boundingBox();
  assert.deepEqual([box.x, box.y, box.width], [0, 48, 256]);
  assert.equal((await page.locator('#multi-apps-main').boundingBox()).x, 0, 'the content stays in place');
  const layers = ['.tvq-chat-side-nav', '.tvq-header__overlay', '.tvq-header', '#multi-apps-main'];
  assert.equal(await hit(page, 100, 400, layers), '.tvq-chat-side-nav');
  assert.equal(await hit(page, 600, 400, layers), '.tvq-header__overlay');
  assert.equal(await hit(page, 600, 20, layers), '.tvq-header', 'the header stays above the overlay');
  assert.equal(await style(page.locator('.tvq-header__overlay'), 'opacity'), '1');
  await context.close();
});

test("Tovra Demo's theme paints the header, a primary button and the send button; without it they show the gradient", async () => {
  const paints = async (switches) => {
    const { context, page, input } = await open(MAIN_PAGE, { switches });
    await input.fill('Bonjour');
    await page.getByRole('button', { name: 'Switch organization' }).first().click();
    const ok = page.getByRole('dialog').getByRole('button', { name: 'OK' });
    await ok.waitFor();
    await finishMotion(page);
    const painted = [];
    for (const locator of [page.locator('.tvq-header'), ok, page.getByRole('button', { name: 'Send' })]) {
      painted.push([await style(locator, 'backgroundColor'), await style(locator, 'backgroundImage')]);
    }
    assert.equal(await style(ok, 'backgroundPosition'), '0% 0%');
    await ok.hover();
    await finishMotion(page);
    assert.equal(await style(ok, 'backgroundPosition'), '100% 0px', 'hovering slides the background');
    await context.close();
    return painted;
  };
  for (const [background, image] of await paints({})) {
    assert.deepEqual([background, image], [THEME, 'none']);
  }
  for (const [background, image] of await paints({ theme: '500' })) {
    assert.notEqual(background, THEME);
    assert.match(image, /^linear-gradient\(145deg/);
  }
});

test('the start page starts at the top; a conversation of two messages sits at the bottom', async () => {
  const { context, page, input } = await open(MAIN_PAGE, { height: 900 });
  const content = page.locator('.tvq-chat-content');
  const top = await content.boundingBox();
  await page.locator('.lmk-main__chat-content--top').waitFor();
  const start = await page.locator('.tvq-chat-messages').boundingBox();
  assert.ok(start.y < top.y + 40, 'the start page starts at the top');

  await input.fill('Une question');
  await input.press('Enter');
  await botTexts(page).filter({ hasText: 'second point' }).waitFor();
  await page.locator('.lmk-main__chat-content--top').waitFor({ state: 'detached' });
  const messages = page.locator('.tvq-chat-messages > .tvq-chat-message');
  assert.equal(await messages.count(), 2);
  const box = await content.boundingBox();
  const human = await humanTexts(page).first().boundingBox();
  const footer = await page.locator('.tvq-chat-footer').boundingBox();
  assert.ok(human.y > box.y + box.height / 2, 'the question sits in the lower half');
  const last = await messages.last().boundingBox();
  assert.ok(footer.y - (last.y + last.height) < 100, 'the answer ends just above the footer');
  await context.close();
});

test('the chat column is 800 px wide at 1000 px and 960 px at 1250 px', async () => {
  const { context, page } = await open(singleApp(SUPPORT), { width: 1000 });
  const column = page.locator('.tvq-chat-content__col');
  assert.equal((await column.boundingBox()).width, 800);
  await page.setViewportSize({ width: 1250, height: 800 });
  assert.equal((await column.boundingBox()).width, 960);
  await context.close();
});

test('a toast stands 16 px from the right and 64 px from the top, and leaves the window when closed', async () => {
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/app/documents-perso`);
  const [chooser] = await Promise.all([
    page.waitForEvent('filechooser'),
    page.getByRole('button', { name: 'Upload a file' }).click(),
  ]);
  await chooser.setFiles([{ name: 'a.PDF', mimeType: 'application/pdf', buffer: Buffer.from('x') }]);
  const toast = page.locator('.lmk-notification', { hasText: 'This extension is not authorized' });
  await toast.waitFor();
  await finishMotion(page);
  const shown = await toast.boundingBox();
  assert.equal(shown.x + shown.width, 1280 - 16);
  assert.equal(shown.y, 64);
  await toast.getByRole('button', { name: 'Close notification' }).click();
  await page.locator('.lmk-notification--hide').waitFor();
  await page.evaluate(() =>
    document.querySelectorAll('.lmk-notification--hide').forEach((t) => t.getAnimations().forEach((a) => a.finish())),
  );
  const hidden = await toast.boundingBox();
  assert.ok(!hidden || hidden.x >= 1280, 'the toast is out of the window');
  await context.close();
});

test('the pulsing line of a web search stands still under reduced motion', async () => {
  // The search's first piece, then a long pause before the rest.
  const { context, page, input } = await open(singleApp(SUPPORT), {
    switches: { answer: 'webSearch', answerPace: '60000' },
  });
  await input.fill('Cherche');
  await input.press('Enter');
  const line = page.locator('.lmk-loading-message--pulse');
  await line.waitFor();
  const running = () => line.evaluate((element) => element.getAnimations().map((a) => a.playState));
  assert.deepEqual(await running(), ['running']);
  await page.emulateMedia({ reducedMotion: 'reduce' });
  assert.deepEqual(await running(), []);
  assert.equal(await style(line, 'opacity'), '1');
  await context.close();
});

test('the three typing dots of a coming answer never share one opacity', async () => {
  const { context, page, input } = await open(singleApp(SUPPORT));
  // The answer waits until the dots have been read.
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await page.route('**/query-executions?is_stream_mode=true', async (route) => {
    await held;
    await route.continue();
  });
  await input.fill('Bonjour');
  await input.press('Enter');
  const typing = page.getByLabel(`${SUPPORT.title} is typing...`);
  await typing.waitFor();
  // The dots' animations, paused and stepped through two cycles by their own clock.
  const samples = await typing.evaluate((indicator) => {
    const dots = [...indicator.children];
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
  release();
  assert.equal(samples[0].length, 3);
  for (const [i, row] of samples.entries()) {
    assert.ok(new Set(row).size > 1, `all dots at ${row[0]} at ${i * 10} ms`);
  }
  assert.equal(Math.max(...samples.flat()), 0.7);
  await context.close();
});

test('the documents pagination hides its page-size selector at 576 px and shows it at 577 px', async () => {
  suite.session.sim.services.datastore.clear();
  suite.session.sim.services.datastore.seed(
    Array.from({ length: 12 }, (_, i) => ({
      llm_app_id: PERSONAL,
      organization_id: OWN_ORGANIZATION.id,
      user_id: TEST_USER.id,
      name: `doc-${i}.txt`,
    })),
  );
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/app/documents-perso`);
  await page.getByRole('button', { name: 'See documents panel' }).click();
  const pagination = page.locator('.tvq-pagination');
  await pagination.waitFor();
  const sizes = pagination.locator('.tvq-pagination__sizes');
  for (const [width, display] of [
    [576, 'none'],
    [577, 'flex'],
  ]) {
    await pagination.evaluate((element, w) => {
      element.style.width = `${w}px`;
    }, width);
    assert.equal(await style(sizes, 'display'), display, `${width} px`);
  }
  await context.close();
  suite.session.sim.services.datastore.clear();
});

test('the organisation drawer covers the header at its corner; its field is on surface-container-highest', async () => {
  const { context, page } = await open(MAIN_PAGE);
  await page.getByRole('button', { name: 'Switch organization' }).first().click();
  const drawer = page.locator('.tvq-drawer');
  await drawer.waitFor();
  await finishMotion(page);
  const box = await drawer.boundingBox();
  assert.deepEqual([box.x, box.y, box.width, box.height], [1280 - 320, 0, 320, 800]);
  assert.equal(await hit(page, 1275, 5, ['.tvq-drawer', '.tvq-header']), '.tvq-drawer');
  const field = drawer.getByRole('combobox', { name: 'Select an organization' });
  assert.equal(await style(field, 'backgroundColor'), 'rgb(228, 226, 230)');
  await context.close();
});

test('long words, a long first message, long file names and a wide answer stay inside their containers', async () => {
  suite.session.sim.services.datastore.clear();
  const longName = `${'rapport-annuel-'.repeat(12)}final.txt`;
  suite.session.sim.services.datastore.seed([
    { llm_app_id: PERSONAL, organization_id: OWN_ORGANIZATION.id, user_id: TEST_USER.id, name: longName },
  ]);
  const { context, page, input } = await open(`/${OWN_ORGANIZATION.slug}/app/documents-perso`, {
    width: 1000,
    switches: { answer: 'markdown' },
  });
  const widths = (locator) =>
    locator.evaluate((element) => ({
      box: element.getBoundingClientRect().toJSON(),
      client: element.clientWidth,
      scroll: element.scrollWidth,
    }));
  const inside = (box, outer, what) =>
    assert.ok(box.left >= outer.left - 0.5 && box.right <= outer.right + 0.5, `${what} inside`);
  await page.getByRole('button', { name: 'See documents panel' }).click();
  await page.locator('.lmk-documents__card', { hasText: 'final.txt' }).waitFor();
  const panel = (await widths(page.locator('.tvq-chat-panel'))).box;
  const title = await widths(page.locator('.lmk-documents__card__title').first());
  inside(title.box, panel, 'the file name');
  assert.ok(title.scroll <= title.client, 'the file name wraps');
  const close = await page.getByRole('button', { name: 'Close lateral panel' }).boundingBox();
  assert.ok(close.x + close.width <= 1000, "the panel's close button in view");
  // The grid row of the cards is wider than the body by its gutters; the body only scrolls down.
  const body = page.locator('.tvq-chat-panel__body');
  assert.ok(
    (await widths(body)).scroll <= (await widths(body)).client || (await style(body, 'overflowX')) === 'hidden',
    'the panel does not scroll sideways',
  );
  await page.getByRole('button', { name: 'Close lateral panel' }).click();

  const word = 'x'.repeat(600);
  await input.fill(`${word} ${'une très longue première question '.repeat(40)}`);
  await input.press('Enter');
  await botTexts(page).filter({ hasText: 'Mot sans coupure' }).waitFor();

  assert.equal((await widths(page.locator('html'))).scroll, 1000, 'the page does not widen');
  const column = (await widths(page.locator('.tvq-chat-content__col'))).box;
  const question = await widths(humanTexts(page).first());
  inside(question.box, column, 'the question');
  assert.ok(question.scroll <= question.client, 'the long word wraps');
  const answer = await widths(botTexts(page).filter({ hasText: 'Mot sans coupure' }));
  inside(answer.box, column, 'the answer');
  const code = await widths(page.locator('.lmk-markdown__code-block').first());
  inside(code.box, answer.box, 'the code block');
  assert.ok(code.scroll > code.client, 'the code block scrolls');
  assert.ok(answer.scroll > answer.client, 'the wide table scrolls in the answer');

  for (const [name, locator] of [
    ['the header', page.locator('.tvq-header')],
    ['the input', input],
  ]) {
    const box = await locator.boundingBox();
    assert.ok(
      box && box.x >= 0 && box.x + box.width <= 1000 && box.y >= 0 && box.y + box.height <= 800,
      `${name} in view`,
    );
  }
  await context.close();
  suite.session.sim.services.datastore.clear();
});
