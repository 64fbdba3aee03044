// The simulator of one desktop test file: started on a free port before its tests and stopped
// after them, together with every program they started (a failed check leaves its program running:
// it ends here, not at the test's time-out). Each program gets the simulator's address, followed
// by the page probe named in PAGE_PROBE if any, as its "/env.js".
import { after, before } from 'node:test';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { simEnvScript } from '../../sim/src/env.mjs';
import { startSim } from '../../sim/src/server.mjs';
import { isQuestion, sentRequests } from '../../sim/test/lib/requestLog.mjs';
import { pressKeys, startApp, typeText, waitFor, waitForFocus } from './desktop_app.mjs';

/**
 * `sharedDataHome`: the name prefix of one data folder for the file's programs, made before the
 * tests and removed after them; without it each program gets a folder of its own.
 */
export function simulatorSuite({ sharedDataHome } = {}) {
  const started = [];
  let files;
  const suite = {
    sim: undefined,
    dataHome: undefined,
    /** Writes `text` to a file of the suite's own, removed after the tests; returns its path. */
    file(name, text) {
      const path = join(files, name);
      writeFileSync(path, text);
      return path;
    },
    startApp(program, options = {}) {
      const env = { TOVRA_TEST_ENV_JS: join(files, 'env.js'), ...options.env };
      const app = startApp(program, { dataHome: suite.dataHome, ...options, env });
      started.push(app);
      return app;
    },
    /** The requests the simulator received but the preflights, oldest first, as `sentRequests` filters them. */
    requests: (filter) => sentRequests(suite.sim.log, filter),
    /** The questions the simulator received, oldest first. */
    questions: () => suite.requests().filter(isQuestion),
    /** Types a question into the chat input once it has the focus, and waits for the simulator to have it. */
    async ask(app, window, text) {
      const before = suite.questions().length;
      await waitForFocus(process.env.FOCUSED_ELEMENT, app.child.pid, 'Message');
      typeText(window, text);
      pressKeys(window, 'Return');
      return waitFor(() => suite.questions()[before], { what: `the question "${text}"` });
    },
  };
  before(async () => {
    suite.sim = await startSim();
    files = mkdtempSync(join(tmpdir(), 'velto-suite-'));
    const probe = process.env.PAGE_PROBE ? readFileSync(process.env.PAGE_PROBE, 'utf8') : '';
    suite.file('env.js', simEnvScript(suite.sim.baseUrl) + probe);
    if (sharedDataHome) suite.dataHome = mkdtempSync(join(tmpdir(), sharedDataHome));
  });
  after(async () => {
    for (const app of started) await app.stop();
    await suite.sim?.stop();
    if (files) rmSync(files, { recursive: true, force: true });
    if (suite.dataHome) rmSync(suite.dataHome, { recursive: true, force: true });
  });
  return suite;
}
