// Shared pieces of the browser tests: a loopback server for the built application and a
// headless Chromium driven by playwright-core.
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { chromium } from 'playwright-core';

export const BUILD_DIR = resolve(import.meta.dirname, '../../../build');

const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.json': 'application/json',
  '.txt': 'text/plain',
};

/**
 * Serves `dir` on 127.0.0.1 like the desktop shell serves its assets: an unknown path gets
 * index.html. `routes` maps exact paths to { type, body } answered instead of files
 * (for example '/env.js').
 */
export async function serveBuild({ dir = BUILD_DIR, routes = {} } = {}) {
  const root = resolve(dir);
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const route = routes[path];
    if (route) {
      res.writeHead(200, { 'Content-Type': route.type, 'Cache-Control': 'no-store' });
      res.end(route.body);
      return;
    }
    let file = normalize(join(root, path));
    if (!file.startsWith(root)) file = join(root, 'index.html');
    try {
      if (!(await stat(file)).isFile()) throw new Error('not a file');
    } catch {
      file = join(root, 'index.html');
    }
    const body = await readFile(file);
    res.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream' });
    res.end(body);
  });
  await new Promise((ok) => server.listen(0, '127.0.0.1', ok));
  const { port } = server.address();
  return {
    origin: `http://127.0.0.1:${port}`,
    close: () => new Promise((ok) => server.close(ok)),
  };
}

export const CHROMIUM_PATH = process.env.CHROMIUM_PATH ?? '/usr/bin/chromium';

export function launchBrowser(options = {}) {
  return chromium.launch({
    executablePath: CHROMIUM_PATH,
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
    ],
    ...options,
  });
}

/**
 * Lets a page run what is already queued on its task queue (React's renders and effects are
 * such tasks) before the test reads it. Needed with a paused page clock, where a state that
 * a timer set is drawn only after the timer callback has returned.
 */
export function settle(page) {
  return page.evaluate(
    () =>
      new Promise((resolve) => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => resolve();
        channel.port2.postMessage(null);
      }),
  );
}

/**
 * Resolves once the simulator at `simBaseUrl` has answered a request that the page sends after
 * what is already queued on its task queue: what the page had asked or received before has
 * been sent or handled by then. For a check that something does not happen; works with a
 * paused page clock.
 */
export async function afterLaterRequest(page, simBaseUrl) {
  await settle(page);
  await page.evaluate(
    (address) => fetch(address, { mode: 'no-cors', cache: 'no-store' }).then(() => undefined),
    `${simBaseUrl}/__sim/switches`,
  );
}
