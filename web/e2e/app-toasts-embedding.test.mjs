import { after, before, describe, test } from 'node:test';
import { join } from 'node:path';
import assert from 'node:assert/strict';
import { buildProbe } from './lib/probe.mjs';
import { launchBrowser, serveBuild, settle } from './lib/harness.mjs';

// The host page frames `src` and a sibling frame; both report what they see to the test.
function hostPage(src) {
  return `<!doctype html><html><body>
<script>
  window.received = [];
  window.addEventListener('message', (e) => {
    const app = document.getElementById('app');
    window.received.push({ data: e.data, fromApp: e.source === app.contentWindow });
  });
</script>
<iframe id="app" src="${src}"></iframe>
<iframe id="sibling" srcdoc="<p>sibling</p>"></iframe>
</body></html>`;
}

let probe;
let probeServer;
let appServer;
let browser;
before(async () => {
  probe = await buildProbe(join(import.meta.dirname, 'app-fixture'));
  const routes = {
    '/host-probe.html': { type: 'text/html', body: hostPage('/index.html') },
    '/host-app.html': { type: 'text/html', body: hostPage('/') },
  };
  probeServer = await serveBuild({ dir: probe.dir, routes });
  appServer = await serveBuild({ routes });
  browser = await launchBrowser();
});
after(async () => {
  await browser?.close();
  await probeServer?.close();
  await appServer?.close();
  await probe?.remove();
});

describe('toasts', () => {
  // The page clock starts at START and, once the page is up, stands still: the toasts' timers
  // fire only when a test moves the time on, however slow the machine is.
  const START = Date.parse('2026-01-05T09:00:00Z');
  async function openProbe() {
    const page = await browser.newPage();
    await page.clock.install({ time: START });
    await page.goto(`${probeServer.origin}/index.html`);
    await page.locator('#probe').waitFor({ state: 'attached' });
    await page.clock.pauseAt(START + 3_600_000);
    return page;
  }
  const toast = (page, title) => page.locator('.lmk-notification', { hasText: title });

  test('a success toast hides after 3 s and keeps its place', async () => {
    const page = await openProbe();
    await page.evaluate(() => window.probe.add([{ type: 'success', title: 'Saved' }]));
    await toast(page, 'Saved').waitFor();
    await settle(page);
    assert.match(await toast(page, 'Saved').getAttribute('class'), /lmk-notification--show/);
    await page.clock.runFor(2_900);
    await settle(page);
    assert.match(await toast(page, 'Saved').getAttribute('class'), /lmk-notification--show/);
    await page.clock.runFor(200);
    await settle(page);
    assert.match(await toast(page, 'Saved').getAttribute('class'), /lmk-notification--hide/);

    await page.evaluate(() => window.probe.add([{ type: 'info', title: 'Next' }]));
    await toast(page, 'Next').waitFor();
    const titles = await page.locator('.lmk-notification .tvq-notification__title').allTextContents();
    assert.deepEqual(titles, ['Next', 'Saved']);
    const [first, second] = await page
      .locator('.lmk-notification')
      .evaluateAll((els) => els.map((el) => ({ top: el.style.top, rect: el.getBoundingClientRect().toJSON() })));
    assert.equal(first.top, '');
    assert.equal(second.top, `${first.rect.top + first.rect.height + 10}px`);
    await page.close();
  });

  test('an error toast stays until closed, then leaves the list', async () => {
    const page = await openProbe();
    await page.evaluate(() => window.probe.add([{ type: 'error', title: 'Failed', subtitle: 'line 1\nline 2' }]));
    const failed = toast(page, 'Failed');
    await failed.waitFor();
    await settle(page);
    await page.clock.runFor(60_000);
    await settle(page);
    assert.match(await failed.getAttribute('class'), /lmk-notification--show/);
    await failed.getByRole('button', { name: 'Close notification' }).click();
    await settle(page);
    assert.match(await failed.getAttribute('class'), /lmk-notification--hide/);
    await page.clock.runFor(250);
    await failed.waitFor({ state: 'detached' });
    await page.close();
  });
});

describe('embedding', () => {
  test('the framed application posts APP_READY to its parent first', async () => {
    const page = await browser.newPage();
    await page.goto(`${appServer.origin}/host-app.html`);
    await page.waitForFunction(() => window.received.length > 0);
    const [first] = await page.evaluate(() => window.received);
    assert.deepEqual(first, { data: { type: 'APP_READY' }, fromApp: true });
    await page.close();
  });

  test('messages from the parent count, those from a sibling frame do not', async () => {
    const page = await browser.newPage();
    await page.goto(`${probeServer.origin}/host-probe.html`);
    await page.waitForFunction(() => window.received.some((m) => m.data?.type === 'APP_READY'));
    const app = page.frameLocator('#app');
    await app.locator('#probe').waitFor({ state: 'attached' });

    // Hostile and foreign messages first, then one real one from the parent.
    await page.evaluate(() => {
      const target = document.getElementById('app').contentWindow;
      const sibling = document.getElementById('sibling').contentWindow;
      sibling.eval(`parent.frames[0].postMessage({ type: 'SEND_CUSTOM_PARAMS', payload: { customParams: { from: 'sibling' } } }, '*');
        parent.frames[0].postMessage({ type: 'FOCUS_CHAT_INPUT' }, '*');`);
      target.postMessage('SEND_CUSTOM_PARAMS', '*');
      target.postMessage(null, '*');
      target.postMessage({ type: 'SEND_CUSTOM_PARAMS', payload: 'x' }, '*');
      target.postMessage({ type: 'SEND_CUSTOM_PARAMS', payload: { customParams: { from: 'parent' } } }, '*');
      target.postMessage({ type: 'FOCUS_CHAT_INPUT' }, '*');
    });
    // Messages to a window are handled in the order they were sent: once the parent's last one
    // has been handed on, every earlier one has been handled too.
    const frame = await (await page.locator('#app').elementHandle()).contentFrame();
    await frame.waitForFunction(() => window.probe.received.at(-1) === 'focusInput');
    assert.deepEqual(await frame.evaluate(() => window.probe.received), [
      { customParams: { from: 'parent' } },
      'focusInput',
    ]);
    await app.locator('#probe[data-focus-count="1"]').waitFor({ state: 'attached' });
    assert.equal(await app.locator('#probe').textContent(), '{"from":"parent"}');
    await page.close();
  });
});
