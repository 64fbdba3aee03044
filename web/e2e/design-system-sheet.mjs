// A bare page that links only the built style sheet, for checking the sheet on its own.
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { BUILD_DIR, launchBrowser, serveBuild } from './lib/harness.mjs';

export function builtStyleSheetPath() {
  const sheet = readdirSync(join(BUILD_DIR, 'styles')).find((name) => /^main\.[\w-]+\.css$/.test(name));
  if (!sheet) throw new Error(`no built style sheet in ${BUILD_DIR}/styles; run npm run build`);
  return `/styles/${sheet}`;
}

/** Route table entry for serveBuild: `path` answers a page with `body` and the sheet. */
function stylesheetPage(body) {
  return {
    type: 'text/html',
    body: `<!doctype html><html><head><meta charset="utf-8"><link rel="stylesheet" href="${builtStyleSheetPath()}"></head><body>${body}</body></html>`,
  };
}

/** Opens `url` with every address off loopback refused, so no test reaches the network. */
async function openOffline(browser, url, viewport = { width: 1280, height: 800 }) {
  const page = await browser.newPage({ viewport });
  await page.route(/^https?:\/\/(?!127\.0\.0\.1)/, (route) => route.abort());
  await page.goto(url);
  return page;
}

/**
 * The hooks of a test file on pages of the sheet (`pages`: path -> body): the build served with
 * them and a browser, up before the file's tests and closed after them. `open` opens one offline.
 */
export function stylesheetPageHooks(pages) {
  let server;
  let browser;
  before(async () => {
    const routes = Object.fromEntries(Object.entries(pages).map(([path, body]) => [path, stylesheetPage(body)]));
    server = await serveBuild({ routes });
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close();
    await server?.close();
  });
  return {
    get browser() {
      return browser;
    },
    get origin() {
      return server.origin;
    },
    open: (path, viewport) => openOffline(browser, `${server.origin}${path}`, viewport),
  };
}
