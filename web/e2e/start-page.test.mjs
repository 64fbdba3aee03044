import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser, serveBuild } from './lib/harness.mjs';

let server;
let browser;
before(async () => {
  server = await serveBuild();
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test('the entry page loads its script, style sheet and a lazy chunk', async () => {
  const page = await browser.newPage();
  const scripts = [];
  page.on('response', (r) => scripts.push(new URL(r.url()).pathname));
  await page.goto(`${server.origin}/`);
  await page.locator('#root *').first().waitFor();
  assert.ok(scripts.some((p) => /^\/js\/main\.[\w-]+\.js$/.test(p)), scripts.join(' '));
  assert.ok(scripts.some((p) => /^\/js\/\d+\.[\w-]+\.js$/.test(p)), scripts.join(' '));
  assert.ok(scripts.some((p) => /^\/styles\/main\.[\w-]+\.css$/.test(p)), scripts.join(' '));
  await page.close();
});
