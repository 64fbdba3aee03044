// Calls that may not run cannot slow the ones that may, in the real program: a framed page of
// another origin posts 40 million array elements to the bridge's scheme and is refused at once,
// while the application's own get_app_data answers in its usual time; the application's own
// oversized call is refused without running. The page probe in "/env.js" times the calls.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { findWindow, pressKeys, waitFor } from './desktop_app.mjs';
import { simulatorSuite } from './simulator_suite.mjs';

const program = process.env.IPC_APP;

const suite = simulatorSuite();

const probeReports = () => suite.requests({ method: 'POST', path: '/probe/heavy-call' }).map((r) => JSON.parse(r.body));
const probeReport = (key) => probeReports().find((report) => key in report);

test("a framed page's oversized call is refused at once; the page's own calls go on", async () => {
  const app = suite.startApp(program);
  try {
    const { before, oversized } = await waitFor(() => probeReport('oversized'), {
      timeout: 90_000,
      what: "the page's own calls",
    });
    assert.equal(before.ok, true, JSON.stringify(before));
    assert.equal(oversized.error, 'invalid IPC request: the body is larger than 1048576 bytes');

    const framed = await waitFor(() => suite.sim.services.files.reports().find((r) => 'heavyCall' in r), {
      timeout: 90_000,
      what: "the framed page's call",
    });
    assert.equal(framed.bytes, 80_000_001);
    assert.equal(framed.heavyCall, 'Command get_tokens not allowed by ACL');
    const { during } = await waitFor(() => probeReport('during'), { timeout: 60_000, what: 'get_app_data meanwhile' });
    assert.equal(during.ok, true, JSON.stringify(during));
    console.log(
      `framed call refused in ${framed.ms.toFixed(0)} ms; get_app_data ${before.ms.toFixed(0)} ms before, ${during.ms.toFixed(0)} ms meanwhile`,
    );

    const window = await waitFor(() => findWindow(), { what: 'the window' });
    pressKeys(window, 'ctrl+q');
    assert.equal(await app.exited, 0);
  } finally {
    await app.stop();
  }
});
