// Prints the median time from process start to the signed-in main page with its chat input
// focused, with a stored session against the simulator, beside the floor program's first paint,
// the median time of each step on the way, and the brotli size of the scripts that page loads
// until then (the same build in Chromium, which reports the requests that the program's asset
// scheme does not).
//   node bench/chat_start.mjs <test program> <pages dir> <probe script> <runs> <floor seconds>
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync } from 'node:zlib';
import { simEnvScript } from '../sim/src/env.mjs';
import { startSim } from '../sim/src/server.mjs';
import { startSession } from '../web/e2e/auth-fixture/session.mjs';
import { launchBrowser } from '../web/e2e/lib/harness.mjs';
import { findWindow, pressKeys, startApp, waitFor } from '../tests/e2e/desktop_app.mjs';

const [program, pagesDir, probe, runsText, floorText] = process.argv.slice(2);
const runs = Number(runsText);
const floor = Number(floorText);
const REPORT = '/bench/chat-input-focused';

const sim = await startSim();
const dataHome = mkdtempSync(join(tmpdir(), 'velto-bench-chat-'));
// The program's "/env.js": the simulator's address and the probe that reports the steps.
const envJs = join(dataHome, 'env.js');
writeFileSync(envJs, simEnvScript(sim.baseUrl) + readFileSync(probe, 'utf8'));

// The steps the page reports, in their order, with their names in the printed line.
const STEPS = [
  ['page', 'page opened'],
  ['script', 'main script run'],
  ['session', 'session restored'],
  ['profile', 'profile asked'],
  ['answers', 'last answer before the chat'],
  ['input', 'chat input shown'],
  ['focus', 'focused'],
];

/**
 * One start: seconds until the page reports the focused chat input, and the milliseconds from
 * process start to each step the page reports.
 */
async function start() {
  sim.log.clear();
  const began = process.hrtime.bigint();
  const startedAt = Date.now();
  const app = startApp(program, { dataHome, env: { TOVRA_TEST_ENV_JS: envJs } });
  let report;
  for (const deadline = Date.now() + 60_000; !report; ) {
    report = sim.log.list().find((entry) => entry.path === REPORT && entry.method === 'POST');
    if (!report) {
      if (Date.now() > deadline) throw new Error('no report of the focused chat input');
      await new Promise((resolve) => setTimeout(resolve, 2));
    }
  }
  const seconds = Number(process.hrtime.bigint() - began) / 1e9;
  const { origin, steps } = JSON.parse(report.body);
  const window = await waitFor(() => findWindow(), { what: 'the window' });
  pressKeys(window, 'ctrl+q');
  await app.exited;
  return { seconds, steps: Object.fromEntries(Object.entries(steps).map(([name, at]) => [name, origin + at - startedAt])) };
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

/**
 * The scripts that the signed-in main page of `dir` loads until its chat input has the focus,
 * opened again with the stored session as the program's start does.
 */
async function scriptsBeforeFocus(dir) {
  const session = await startSession({ dir });
  const browser = await launchBrowser();
  const focused = (page) =>
    page.waitForFunction(() => document.activeElement?.matches('.tvq-chat-input textarea'), null, { timeout: 60_000 });
  try {
    const context = await browser.newContext();
    const signIn = await context.newPage();
    await signIn.goto(`${session.origin}/`);
    await focused(signIn);
    await signIn.close();
    const page = await context.newPage();
    const scripts = [];
    page.on('request', (request) => {
      const { pathname } = new URL(request.url());
      if (/^\/js\/.+\.js$/.test(pathname)) scripts.push(pathname);
    });
    await page.goto(`${session.origin}/`);
    await focused(page);
    return [...new Set(scripts)];
  } finally {
    await browser.close();
    await session.stop();
  }
}

try {
  // The first start signs in and stores the session that the measured starts restore.
  await start();
  const starts = [];
  for (let run = 0; run < runs; run += 1) starts.push(await start());
  const seconds = median(starts.map((one) => one.seconds));
  console.log(
    `signed-in main page with the chat input focused, median of ${runs}: program ${seconds.toFixed(3)} s, ` +
      `floor ${floor.toFixed(3)} s, ratio ${(seconds / floor).toFixed(2)} (aim: at most 1.35)`,
  );
  const reached = STEPS.filter(([name]) => starts.every((one) => one.steps[name] !== undefined));
  console.log(
    `steps, median ms from process start: ` +
      reached.map(([name, label]) => `${label} ${Math.round(median(starts.map((one) => one.steps[name])))}`).join(', '),
  );
  const scripts = await scriptsBeforeFocus(pagesDir);
  const bytes = scripts.reduce((sum, path) => sum + brotliCompressSync(readFileSync(join(pagesDir, path))).length, 0);
  console.log(
    `scripts loaded before the main page shows (${scripts.length}): ${(bytes / 1024).toFixed(1)} KB brotli (aim: at most 200 KB)`,
  );
} finally {
  await sim.stop();
  rmSync(dataHome, { recursive: true, force: true });
}
