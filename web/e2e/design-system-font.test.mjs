// The web font comes with the application: the started application asks nothing off loopback,
// and its text is drawn in Poppins in each of the four weights.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PROFILE_PATH, browserSessionHooks } from './auth-fixture/session.mjs';

// Each weight and the PostScript name of the face that draws it.
const FACES = { 300: 'Poppins-Light', 400: 'Poppins-Regular', 600: 'Poppins-SemiBold', 700: 'Poppins-Bold' };
const WEIGHTS = Object.keys(FACES).map(Number);

let session;
let browser;
browserSessionHooks((started) => ({ session, browser } = started));

/** The fonts that the browser drew the element's text with (name and whether it is a web font). */
async function drawnFonts(page, selector) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('DOM.enable');
  await cdp.send('CSS.enable');
  const { root } = await cdp.send('DOM.getDocument');
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
  const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
  await cdp.detach();
  return fonts.map(({ postScriptName, isCustomFont }) => ({ postScriptName, isCustomFont }));
}

test('the signed-in application loads Poppins from its own origin and asks nothing off loopback', async () => {
  const context = await browser.newContext();
  const requested = [];
  context.on('request', (request) => requested.push(new URL(request.url())));
  await context.route(/^https?:\/\/(?!127\.0\.0\.1[:/])/, (route) => route.abort());
  const page = await context.newPage();
  const profile = page.waitForResponse((r) => new URL(r.url()).pathname === PROFILE_PATH);
  await page.goto(`${session.origin}/`);
  assert.equal((await profile).status(), 200);
  await page.locator('main.tvq-main').waitFor({ state: 'attached' });

  // Text in each weight, drawn once every face it needs has loaded.
  await page.evaluate((weights) => {
    for (const weight of weights) {
      const line = document.createElement('p');
      line.id = `w${weight}`;
      line.style.fontWeight = String(weight);
      line.textContent = 'Poppins, déjà vu';
      document.body.append(line);
    }
    return document.fonts.ready;
  }, WEIGHTS);
  for (const weight of WEIGHTS) {
    const faces = await page.evaluate(
      (w) => document.fonts.load(`${w} 16px Poppins`, 'a').then((list) => list.map((f) => f.status)),
      weight,
    );
    assert.deepEqual(faces, ['loaded'], `weight ${weight}`);
    assert.deepEqual(
      await drawnFonts(page, `#w${weight}`),
      [{ postScriptName: FACES[weight], isCustomFont: true }],
      `weight ${weight}`,
    );
  }

  const fontFiles = requested.filter((url) => url.pathname.endsWith('.woff2'));
  for (const weight of WEIGHTS) {
    assert.ok(
      fontFiles.some(
        (url) => url.origin === session.origin && url.pathname.startsWith(`/assets/poppins-latin-${weight}-normal.`),
      ),
      fontFiles.join(' '),
    );
  }
  const offLoopback = requested.filter((url) => /^https?:$/.test(url.protocol) && url.hostname !== '127.0.0.1');
  assert.deepEqual(offLoopback.map(String), []);
  await context.close();
});
