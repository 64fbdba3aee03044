// A long streamed answer in Chromium: 3,000 frames (about 20 KB of markdown, a frame a
// millisecond) read by the application, the same answer with 150 citation markers read by the
// signed-in application on an assistant with sources, and beside them a plain page that
// appends the chunks to one element. Median of 5 runs each: from the last frame written to the
// paint that follows the answer's end, the longest task and the tasks over 50 ms.
// Run after the web build: node bench/chat-stream.mjs
import { launchBrowser, serveBuild } from '../e2e/lib/harness.mjs';
import { simEnvScript } from '../../sim/src/env.mjs';
import { startSim } from '../../sim/src/server.mjs';
import { ASSISTANTS } from '../../sim/src/assistantData.mjs';
import { OWN_ORGANIZATION } from '../../sim/src/testData.mjs';

const RUNS = Number(process.env.RUNS ?? 5);
const FRAMES = 3000;
const MARKERS = 150;
const PUBLIC_APP = ASSISTANTS.find((app) => app.isPublic).chatConfig;
const SOURCES_APP = ASSISTANTS.find((app) => app.chatConfig.slug === 'support-client').chatConfig;

// The plain page: the same request, each frame's chunk appended to one element as it comes.
const PLAIN_PAGE = `<!doctype html><meta charset="utf-8"><div id="out"></div><script>
window.run = async (url, organizationId) => {
  const out = document.getElementById('out');
  const res = await fetch(url, { method: 'POST', headers: { 'Content-Type': 'application/json', 'x-tovra-organization-id': organizationId }, body: '{"query":"q","params":{}}' });
  const reader = res.body.getReader();
  const decoder = new TextDecoder();
  let rest = '';
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    const pieces = (rest + decoder.decode(value, { stream: true })).split('STOP\\n\\n');
    rest = pieces.pop();
    for (const piece of pieces) out.append(JSON.parse(piece.replace(/^data: /, '')).chunk);
  }
  await new Promise((ok) => requestAnimationFrame(() => setTimeout(ok)));
  return performance.timeOrigin + performance.now();
};
</script>`;

// Long tasks from page start, in the page.
const WATCH_TASKS = () => {
  window.__tasks = [];
  new PerformanceObserver((list) => window.__tasks.push(...list.getEntries().map((e) => e.duration))).observe({
    type: 'longtask',
    buffered: true,
  });
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function appRun(browser, session, app) {
  const page = await browser.newPage();
  await page.addInitScript(WATCH_TASKS);
  await page.goto(`${session.origin}/${OWN_ORGANIZATION.slug}/app/${app.slug}`);
  const input = page.getByRole('textbox', { name: 'Message' });
  await input.waitFor({ timeout: 30_000 });
  await page.evaluate(() => (window.__tasks = []));
  await input.fill('Une longue réponse');
  const painted = page.evaluate(
    () =>
      new Promise((resolve) => {
        // The action bar appears with the end update.
        new MutationObserver((_, observer) => {
          if (!document.querySelector('.tvq-chat-message__actions')) return;
          observer.disconnect();
          requestAnimationFrame(() => setTimeout(() => resolve(performance.timeOrigin + performance.now())));
        }).observe(document.body, { subtree: true, childList: true });
      }),
  );
  await input.press('Enter');
  const paintedAt = await painted;
  const result = {
    latency: paintedAt - session.sim.services.chat.streams().at(-1).lastWriteAt,
    tasks: await page.evaluate(() => window.__tasks),
  };
  if (app === SOURCES_APP) {
    const buttons = await page.locator('.lmk-sources__citation-btn').count();
    if (buttons !== MARKERS) throw new Error(`the cited answer shows ${buttons} citation buttons, not ${MARKERS}`);
  }
  await page.close();
  return result;
}

async function plainRun(browser, session) {
  const page = await browser.newPage();
  await page.addInitScript(WATCH_TASKS);
  await page.goto(`${session.origin}/plain.html`);
  const url = `${session.sim.baseUrl}/lumentrix/apps/${PUBLIC_APP.llm_app_id}/query-executions?is_stream_mode=true`;
  const paintedAt = await page.evaluate(([u, o]) => window.run(u, o), [url, OWN_ORGANIZATION.id]);
  const result = {
    latency: paintedAt - session.sim.services.chat.streams().at(-1).lastWriteAt,
    tasks: await page.evaluate(() => window.__tasks),
  };
  await page.close();
  return result;
}

const sim = await startSim();
const LONG_ANSWER = { answer: String(FRAMES), answerWrites: 'frame', answerPace: '1' };
const server = await serveBuild({
  routes: {
    '/env.js': { type: 'text/javascript', body: simEnvScript(sim.baseUrl) },
    '/plain.html': { type: 'text/html', body: PLAIN_PAGE },
  },
});
const session = { sim, origin: server.origin };
const browser = await launchBrowser();
try {
  const figures = {};
  const kinds = [
    ['application', (b, s) => appRun(b, s, PUBLIC_APP), {}],
    ['cited answer', (b, s) => appRun(b, s, SOURCES_APP), { answerMarkers: String(MARKERS) }],
    ['plain page', plainRun, {}],
  ];
  for (const [name, run, switches] of kinds) {
    sim.switches.clear();
    sim.switches.set({ ...LONG_ANSWER, ...switches });
    const runs = [];
    for (let i = 0; i < RUNS; i += 1) runs.push(await run(browser, session));
    figures[name] = {
      latency: median(runs.map((r) => r.latency)),
      longest: median(runs.map((r) => Math.max(0, ...r.tasks))),
      over50: median(runs.map((r) => r.tasks.filter((d) => d > 50).length)),
    };
  }
  const app = figures.application;
  const cited = figures['cited answer'];
  const plain = figures['plain page'];
  const ms = (n) => `${Math.round(n)} ms`;
  const longest = (n) => (n === 0 ? 'none over 50 ms' : ms(n));
  console.log(
    `streamed answer of ${FRAMES} frames, median of ${RUNS}; the cited answer holds ${MARKERS} markers, signed in:`,
  );
  console.log(
    `  last frame written to the paint after the end: application ${ms(app.latency)}, cited answer ${ms(cited.latency)}, plain page ${ms(plain.latency)}; ${ms(app.latency - plain.latency)} and ${ms(cited.latency - plain.latency)} above the plain page (aim: at most 200 ms, and at most 150 ms above the plain page)`,
  );
  console.log(
    `  longest task: application ${longest(app.longest)}, cited answer ${longest(cited.longest)}, plain page ${longest(plain.longest)}`,
  );
  console.log(
    `  tasks over 50 ms: application ${app.over50}, cited answer ${cited.over50}, plain page ${plain.over50} (aim: none)`,
  );
} finally {
  await browser.close();
  await server.close();
  await sim.stop();
}
