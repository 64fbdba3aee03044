import { test } from 'node:test';
import assert from 'node:assert/strict';
import { stylesheetPageHooks } from './design-system-sheet.mjs';

// The markup that SkipToContent and Main render.
const PAGE = `
  <a class="tvq-visually-hidden tvq-skip-to-content" href="#content">Go to content</a>
  <header class="tvq-header"><button type="button">Menu</button></header>
  <main class="tvq-main" id="content" tabindex="-1">Hello</main>`;

const sheet = stylesheetPageHooks({ '/skip.html': PAGE });

test('the first Tab on a page reveals the skip link', async () => {
  const page = await sheet.open('/skip.html');
  const link = page.locator('.tvq-skip-to-content');
  const hidden = await link.boundingBox();
  assert.ok(hidden.width <= 1 && hidden.height <= 1, JSON.stringify(hidden));

  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Go to content');
  const shown = await link.boundingBox();
  assert.ok(shown.width > 50 && shown.height >= 40, JSON.stringify(shown));
  assert.deepEqual([shown.x, shown.y], [0, 0]);
  // Opaque, so that what lies under it does not show through its text.
  const background = await link.evaluate((element) => getComputedStyle(element).backgroundImage);
  assert.match(background, /^linear-gradient/);

  await page.keyboard.press('Tab');
  const after = await link.boundingBox();
  assert.ok(after.width <= 1, JSON.stringify(after));
  await page.close();
});
