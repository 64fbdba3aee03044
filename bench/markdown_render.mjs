// Prints, for answers of prose with many "<" and no ">" (about 26 KB and 600 KB, each streamed in
// 100 frames) in the desktop program against the simulator, the median over the runs of the
// longest stretch the page was held and of the time from the question sent to the answer's end
// painted (aims: nothing held over 100 ms for 26 KB; 600 KB shown within 2 s).
//   node bench/markdown_render.mjs <test program> <probe script> <runs>
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { simEnvScript } from '../sim/src/env.mjs';
import { startSim } from '../sim/src/server.mjs';
import { findWindow, pressKeys, startApp, typeText, waitFor } from '../tests/e2e/desktop_app.mjs';

const [program, probe, runsText] = process.argv.slice(2);
const runs = Number(runsText);
const REPORT = '/bench/markdown-render';

const sim = await startSim();
const files = mkdtempSync(join(tmpdir(), 'velto-bench-markdown-'));
const envJs = join(files, 'env.js');
writeFileSync(envJs, simEnvScript(sim.baseUrl) + readFileSync(probe, 'utf8'));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function render(answer) {
  sim.log.clear();
  sim.switches.clear();
  sim.switches.set({ answer, answerWrites: 'frame', answerPace: '5' });
  const dataHome = mkdtempSync(join(files, 'data-'));
  const app = startApp(program, { dataHome, env: { TOVRA_TEST_ENV_JS: envJs } });
  try {
    await waitFor(() => app.log().includes('Successfully completed save_tokens command'), { what: 'the session' });
    const window = await waitFor(() => findWindow(), { what: 'the window' });
    // The chat input has the focus once the chat page is shown.
    await waitFor(() => sim.log.list().some((entry) => entry.path.includes('/conversations')), {
      what: 'the chat page',
    });
    await new Promise((resolve) => setTimeout(resolve, 1500));
    typeText(window, 'Une longue réponse');
    pressKeys(window, 'Return');
    const report = await waitFor(
      () => sim.log.list().find((entry) => entry.path === REPORT && entry.method === 'POST'),
      {
        timeout: 600_000,
        what: `the end of the answer ${answer}`,
      },
    );
    pressKeys(window, 'ctrl+q');
    await app.exited;
    return JSON.parse(report.body);
  } finally {
    await app.stop();
  }
}

try {
  for (const [answer, label] of [
    ['unclosedTags', '26 KB'],
    ['unclosedTagsLarge', '600 KB'],
  ]) {
    const figures = [];
    for (let i = 0; i < runs; i += 1) figures.push(await render(answer));
    const longest = median(figures.map((f) => f.longest));
    const total = median(figures.map((f) => f.total));
    console.log(
      `${label} of unclosed "<" streamed in 100 frames, median of ${runs}: longest hold ${Math.round(longest)} ms, shown after ${(total / 1000).toFixed(2)} s`,
    );
  }
} finally {
  await sim.stop();
  rmSync(files, { recursive: true, force: true });
}
