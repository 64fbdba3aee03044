import { test } from 'node:test';
import assert from 'node:assert/strict';
import { stylesheetPageHooks } from './design-system-sheet.mjs';

const GRID = `
  <div class="tvq-container" id="container">
    <div class="tvq-row" id="row">
      <div class="tvq-col-md-6" id="half"></div>
      <div class="tvq-col-md-6"></div>
    </div>
  </div>
  <code id="code">x</code>
  <div class="tvq-drawer">
    <div class="tvq-drawer__header"><input id="header-field"></div>
    <div class="tvq-drawer__body"><input id="body-field"></div>
  </div>`;

const FIELDS = `
  <input id="disabled-input" disabled>
  <textarea id="disabled-textarea" disabled></textarea>
  <input id="read-only-input" readonly>
  <textarea id="read-only-textarea" readonly></textarea>
  <input id="both" readonly disabled>
  <input id="plain">
  <button id="disabled-button" disabled>x</button>
  <button id="aria-disabled-button" aria-disabled="true">x</button>
  <button id="button">x</button>`;

const sheet = stylesheetPageHooks({ '/sheet.html': GRID, '/fields.html': FIELDS });

const token = (page, name, selector = ':root') =>
  page.evaluate(([n, s]) => getComputedStyle(document.querySelector(s)).getPropertyValue(n).trim(), [name, selector]);
const squash = (text) => text.replace(/\s+/g, '');

test('the theme tokens have their values, and the run-time theme replaces the gradient', async () => {
  const page = await sheet.open('/sheet.html');
  assert.equal(await token(page, '--tvq-iris'), '#614ece');
  assert.equal(await token(page, '--tvq-breakpoint-lg'), '992px');
  const gradient = 'linear-gradient(145deg,#24356a20%,#614ece50%,#007ead80%)';
  assert.equal(squash(await token(page, '--tvq-primary')), gradient);
  assert.equal(squash(await token(page, '--tvq-ui-shell-header')), gradient);

  await page.evaluate(() => document.documentElement.style.setProperty('--tvq-primary', '#123456'));
  assert.equal(await token(page, '--tvq-ui-shell-header'), '#123456');
  assert.equal(await token(page, '--tvq-chat-input-send-btn'), '#123456');
  await page.evaluate(() => document.documentElement.style.removeProperty('--tvq-primary'));
  assert.equal(squash(await token(page, '--tvq-chat-input-send-btn')), gradient);
  await page.close();
});

test('the root element declares every design token', async () => {
  const page = await sheet.open('/sheet.html');
  const names = await page.evaluate(() => {
    const found = new Set();
    const visit = (rules) => {
      for (const rule of rules) {
        if (rule.cssRules) visit(rule.cssRules);
        if (!rule.selectorText?.includes(':root')) continue;
        for (const property of rule.style) if (property.startsWith('--tvq-')) found.add(property);
      }
    };
    for (const sheet of document.styleSheets) visit(sheet.cssRules);
    return [...found];
  });
  // 142 custom properties, less the two gutter tokens that the grid sets on its rows.
  assert.equal(names.length, 140, names.join(' '));
  assert.ok(!names.includes('--tvq-primary-hover'));
  await page.close();
});

test('at 800 px a md-6 column is half the row and the container at most 720px', async () => {
  const page = await sheet.open('/sheet.html', { width: 800, height: 600 });
  const box = (id) => page.evaluate((i) => document.getElementById(i).getBoundingClientRect().width, id);
  const style = (id, property) =>
    page.evaluate(([i, p]) => getComputedStyle(document.getElementById(i))[p], [id, property]);
  assert.equal(await style('container', 'maxWidth'), '720px');
  assert.equal(await box('container'), 720);
  assert.equal(await style('container', 'paddingLeft'), '32px');
  assert.equal(await box('half'), (await box('row')) / 2);

  await page.setViewportSize({ width: 500, height: 600 });
  assert.equal(await style('container', 'maxWidth'), 'none');
  assert.equal(await box('half'), await box('row'));

  await page.setViewportSize({ width: 1000, height: 600 });
  assert.equal(await style('container', 'maxWidth'), '960px');
  assert.equal(await style('container', 'paddingLeft'), '48px');
  await page.close();
});

test('the body and code use the font stacks, and fields take the surface they sit on', async () => {
  const page = await sheet.open('/sheet.html');
  const font = (selector) => page.evaluate((s) => getComputedStyle(document.querySelector(s)).fontFamily, selector);
  assert.equal(await font('body'), 'Poppins, Calibri, Arial, sans-serif');
  assert.equal(await font('#code'), 'monospace, "Courier New", Courier');
  assert.equal(await token(page, '--tvq-field', '#header-field'), '#efedf1');
  assert.equal(await token(page, '--tvq-field', '#body-field'), '#e4e2e6');
  await page.close();
});

test('disabled fields and buttons show the not-allowed cursor, read-only fields the default one', async () => {
  const page = await sheet.open('/fields.html');
  const cursors = await page.evaluate(() =>
    Object.fromEntries([...document.querySelectorAll('[id]')].map((el) => [el.id, getComputedStyle(el).cursor])),
  );
  assert.deepEqual(cursors, {
    'disabled-input': 'not-allowed',
    'disabled-textarea': 'not-allowed',
    'read-only-input': 'default',
    'read-only-textarea': 'default',
    both: 'not-allowed',
    plain: 'text',
    'disabled-button': 'not-allowed',
    'aria-disabled-button': 'not-allowed',
    button: 'pointer',
  });
  await page.close();
});
