// Prints the median time from process start to the signed-in main page with its chat input
// focused, with a stored session against the simulator: the program against a cold Chromium
// started as an app window on the same build and simulator, the two alternating, beside the
// floor program's first paint; the median time of each step on the way, and the brotli size of
// the scripts that page loads until then (the same build in Chromium, which reports the requests
// that the program's asset scheme does not). A start that signs in again instead of restoring
// the stored session is taken again.
//   node bench/chat_start.mjs <test program> <pages dir> <probe script> <runs> <floor seconds>
import { execFileSync, spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync } from 'node:zlib';
import { simEnvScript } from '../sim/src/env.mjs';
import { startSim } from '../sim/src/server.mjs';
import { startSession } from '../web/e2e/auth-fixture/session.mjs';
import { CHROMIUM_PATH, launchBrowser, serveBuild } from '../web/e2e/lib/harness.mjs';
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
// The same build and "/env.js" served to Chromium, which keeps its storage in its own folder.
const server = await serveBuild({
  dir: pagesDir,
  routes: { '/env.js': { type: 'text/javascript', body: readFileSync(envJs, 'utf8') } },
});
const chromiumData = mkdtempSync(join(tmpdir(), 'velto-bench-chromium-'));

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

/** The page's report of the focused chat input, once the simulator has it. */
async function focusReport() {
  for (const deadline = Date.now() + 60_000; ;) {
    const report = sim.log.list().find((entry) => entry.path === REPORT && entry.method === 'POST');
    if (report) return report;
    if (Date.now() > deadline) throw new Error('no report of the focused chat input');
    await new Promise((resolve) => setTimeout(resolve, 2));
  }
}

/** Whether the start sent the page to the identity server instead of restoring the session. */
const signedInAgain = () => sim.log.list().some((entry) => entry.path.endsWith('/protocol/openid-connect/auth'));

/**
 * One start of `launch`: seconds until the page reports the focused chat input, and the
 * milliseconds from process start to each step the page reports; `close` ends it so that it
 * keeps its storage. A start that signed in again is taken again (at most five times).
 */
async function timedStart(launch) {
  for (let attempt = 1; ; attempt += 1) {
    sim.log.clear();
    const began = process.hrtime.bigint();
    const startedAt = Date.now();
    const running = launch();
    let report;
    try {
      report = await focusReport();
    } finally {
      await running.close();
    }
    const seconds = Number(process.hrtime.bigint() - began) / 1e9;
    if (signedInAgain() && attempt < 5) continue;
    if (signedInAgain()) throw new Error('every start signed in again');
    const { origin, steps, trace = [] } = JSON.parse(report.body);
    const since = (at) => Math.round(origin + at - startedAt);
    return {
      seconds,
      steps: Object.fromEntries(Object.entries(steps).map(([name, at]) => [name, since(at)])),
      trace: trace.map(([name, from, to]) => `${name} ${since(from)}-${to === undefined ? '?' : since(to)}`),
    };
  }
}

/** The program, closed with its Quit keys. */
function launchProgram() {
  const app = startApp(program, { dataHome, env: { TOVRA_TEST_ENV_JS: envJs } });
  return {
    close: async () => {
      const window = await waitFor(() => findWindow(), { what: 'the window' });
      pressKeys(window, 'ctrl+q');
      await app.exited;
    },
  };
}

/** Chromium started cold as an app window on the served build, ended as a person closes it. */
function launchChromium() {
  const child = spawn(
    CHROMIUM_PATH,
    [
      `--app=${server.origin}/`,
      `--user-data-dir=${chromiumData}`,
      '--no-first-run',
      '--no-default-browser-check',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--password-store=basic',
      '--window-size=1280,800',
      // As root (the CI machine) Chromium starts only without its sandbox.
      ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
    ],
    { stdio: 'ignore' },
  );
  const exited = new Promise((resolve) => child.on('exit', resolve));
  return {
    close: async () => {
      // Closed as a person closes it (its window's Ctrl+W): Chromium writes its storage before
      // it ends; only one that does not end is sent SIGTERM.
      const window = await waitFor(() => chromiumWindow(child.pid), { what: "Chromium's window" });
      pressKeys(window, 'ctrl+w');
      const ended = await Promise.race([
        exited.then(() => true),
        new Promise((resolve) => setTimeout(resolve, 15_000, false)),
      ]);
      if (!ended) child.kill('SIGTERM');
      await exited;
    },
  };
}

/** The X window id of a visible window of the process `pid`, or null. */
function chromiumWindow(pid) {
  try {
    const ids = execFileSync('xdotool', ['search', '--onlyvisible', '--pid', String(pid)], { encoding: 'utf8' });
    return ids.trim().split('\n').filter(Boolean)[0] ?? null;
  } catch {
    return null;
  }
}

/** A start that signs in (or restores the session) and stores it, not timed. */
async function firstStart(launch) {
  const running = launch();
  try {
    await focusReport();
  } finally {
    await running.close();
  }
  sim.log.clear();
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
  // The first start of each signs in and stores the session that the measured starts restore.
  sim.log.clear();
  await firstStart(launchProgram);
  await firstStart(launchChromium);
  const programStarts = [];
  const chromiumStarts = [];
  for (let run = 0; run < runs; run += 1) {
    programStarts.push(await timedStart(launchProgram));
    chromiumStarts.push(await timedStart(launchChromium));
  }
  const seconds = median(programStarts.map((one) => one.seconds));
  const chromium = median(chromiumStarts.map((one) => one.seconds));
  console.log(
    `signed-in main page with the chat input focused, median of ${runs}, alternating: program ${seconds.toFixed(3)} s, ` +
      `cold Chromium app window ${chromium.toFixed(3)} s, ratio ${(seconds / chromium).toFixed(2)} (aim: at most 0.85); ` +
      `floor's first paint ${floor.toFixed(3)} s, ratio ${(seconds / floor).toFixed(2)}`,
  );
  for (const [name, starts] of [
    ['program', programStarts],
    ['Chromium', chromiumStarts],
  ]) {
    const reached = STEPS.filter(([step]) => starts.every((one) => one.steps[step] !== undefined));
    console.log(
      `  ${name}'s steps, median ms from process start: ` +
        reached
          .map(([step, label]) => `${label} ${Math.round(median(starts.map((one) => one.steps[step])))}`)
          .join(', '),
    );
    const middle = [...starts].sort((a, b) => a.seconds - b.seconds)[Math.floor(starts.length / 2)];
    console.log(`  ${name}'s median start, calls in ms from process start: ${middle.trace.join(', ')}`);
  }
  const scripts = await scriptsBeforeFocus(pagesDir);
  const bytes = scripts.reduce((sum, path) => sum + brotliCompressSync(readFileSync(join(pagesDir, path))).length, 0);
  console.log(
    `scripts loaded before the main page shows (${scripts.length}): ${(bytes / 1024).toFixed(1)} KB brotli (aim: at most 200 KB): ${scripts.join(', ')}`,
  );
} finally {
  await server.close();
  await sim.stop();
  rmSync(dataHome, { recursive: true, force: true });
  rmSync(chromiumData, { recursive: true, force: true });
}
