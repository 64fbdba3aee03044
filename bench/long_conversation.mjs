// One conversation of many questions in the desktop program against the simulator: the page's
// probe asks them one after the other as a person at the keyboard does (see
// pages/conversation-probe.js). Prints the median time from Enter to the finished answer
// painted for the first and the last twenty answers and their ratio, the median keystroke at
// the first and at the last answer, the longest stall of the page, and the web process's
// memory along the way.
//   node bench/long_conversation.mjs <test program> <probe script> <questions>
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { simEnvScript } from '../sim/src/env.mjs';
import { startSim } from '../sim/src/server.mjs';
import { findWindow, pressKeys, startApp } from '../tests/e2e/desktop_app.mjs';

const [program, probe, questionsText] = process.argv.slice(2);
const questions = Number(questionsText);
const EDGE = Math.min(20, Math.floor(questions / 2));

/** The processes below `root`, each as { pid, name }. */
function descendants(root) {
  const parents = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
      const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      const ppid = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      parents.set(Number(entry), { ppid, name });
    } catch {
      // The process ended meanwhile.
    }
  }
  const below = (pid) =>
    [...parents]
      .filter(([, p]) => p.ppid === pid)
      .flatMap(([child, p]) => [{ pid: child, name: p.name }, ...below(child)]);
  return below(root);
}

/** The resident memory of the program's web process, in MB (0 when it is not found). */
function webProcessMB(appPid) {
  const web = descendants(appPid).find((p) => p.name.startsWith('WebKitWebProces'));
  if (!web) return 0;
  try {
    const kib = Number(/VmRSS:\s+(\d+)/.exec(readFileSync(`/proc/${web.pid}/status`, 'utf8'))?.[1] ?? 0);
    return kib / 1024;
  } catch {
    return 0;
  }
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const sim = await startSim();
const dataHome = mkdtempSync(join(tmpdir(), 'velto-bench-conversation-'));
const envJs = join(dataHome, 'env.js');
writeFileSync(
  envJs,
  simEnvScript(sim.baseUrl) +
    `window.benchConversation = ${JSON.stringify({ questions, report: `${sim.baseUrl}/bench` })};\n` +
    readFileSync(probe, 'utf8'),
);
const app = startApp(program, { dataHome, env: { TOVRA_TEST_ENV_JS: envJs } });
try {
  const answers = [];
  let seen = 0;
  for (let idle = Date.now(); answers.length < questions;) {
    const reports = sim.log.list().filter((entry) => entry.method === 'POST' && entry.path.startsWith('/bench/'));
    for (const report of reports.slice(seen)) {
      if (report.path === '/bench/failed') throw new Error(`the probe failed: ${report.body}`);
      answers.push({ ...JSON.parse(report.body), memoryMB: webProcessMB(app.child.pid) });
      idle = Date.now();
      const { question, answerMs, keyMs } = answers.at(-1);
      if (question % 20 === 0)
        console.error(`answer ${question}: ${Math.round(answerMs)} ms, keystroke ${keyMs.toFixed(1)} ms`);
    }
    seen = reports.length;
    if (Date.now() - idle > 120_000) throw new Error(`no answer for 2 minutes after answer ${answers.length}`);
    if (app.child.exitCode !== null) throw new Error(`the program ended with ${app.child.exitCode}: ${app.stderr}`);
    await new Promise((resolve) => setTimeout(resolve, 20));
  }
  const first = answers.slice(0, EDGE);
  const last = answers.slice(-EDGE);
  const firstMs = median(first.map((a) => a.answerMs));
  const lastMs = median(last.map((a) => a.answerMs));
  const ms = (n) => `${Math.round(n)} ms`;
  console.log(
    `one conversation of ${questions} questions in the program, Enter to the answer painted, median: ` +
      `answers 1-${EDGE} ${ms(firstMs)}, ${questions - EDGE + 1}-${questions} ${ms(lastMs)}, ratio ${(lastMs / firstMs).toFixed(2)} (aim: at most 1.2)`,
  );
  const keyFirst = answers[0].keyMs;
  const keyLast = answers.at(-1).keyMs;
  console.log(
    `  keystroke in the chat input (handled and laid out), median of one question's keys: at answer 1 ${keyFirst.toFixed(1)} ms, ` +
      `at answer ${questions} ${keyLast.toFixed(1)} ms, ratio ${(keyLast / keyFirst).toFixed(2)} (aim: at most 1.2)`,
  );
  console.log(
    `  longest stall of the page during one answer: answers 1-${EDGE} ${ms(Math.max(...first.map((a) => a.stallMs)))}, ` +
      `${questions - EDGE + 1}-${questions} ${ms(Math.max(...last.map((a) => a.stallMs)))}`,
  );
  const memory = answers.map((a) => a.memoryMB);
  const step = Math.max(1, Math.floor(questions / 10));
  const marks = answers.filter((_, i) => i === 0 || (i + 1) % step === 0);
  console.log(
    `  web process memory (resident): ${marks.map((a) => `${a.question}: ${Math.round(a.memoryMB)} MB`).join(', ')}; ` +
      `${(((memory.at(-1) - memory[0]) / Math.max(1, questions - 1)) * 1024).toFixed(0)} KB per answer`,
  );
} finally {
  const window = (() => {
    try {
      return findWindow();
    } catch {
      return undefined;
    }
  })();
  if (window) pressKeys(window, 'ctrl+q');
  await Promise.race([app.exited, new Promise((resolve) => setTimeout(resolve, 10_000))]);
  await app.stop();
  await sim.stop();
  rmSync(dataHome, { recursive: true, force: true });
}
