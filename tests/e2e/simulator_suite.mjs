// The simulator of one desktop test file: started on the file's port before its tests and stopped
// after them, together with every program they started (a failed check leaves its program running:
// it ends here, not at the test's time-out).
import { after, before } from 'node:test';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startSim } from '../../sim/src/server.mjs';
import { pressKeys, startApp, typeText, waitFor, waitForFocus } from './desktop_app.mjs';

const isQuestion = (r) => r.method === 'POST' && /^\/lumentrix\/apps\/[^/]+\/query-executions$/.test(r.path);

/**
 * `sharedDataHome`: the name prefix of one data folder for the file's programs, made before the
 * tests and removed after them; without it each program gets a folder of its own.
 */
export function simulatorSuite({ port, sharedDataHome }) {
  const started = [];
  const suite = {
    sim: undefined,
    dataHome: undefined,
    startApp(program, options = {}) {
      const app = startApp(program, { dataHome: suite.dataHome, ...options });
      started.push(app);
      return app;
    },
    /** The questions the simulator received, oldest first. */
    questions: () => suite.sim.log.list().filter(isQuestion),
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
    suite.sim = await startSim({ port });
    if (sharedDataHome) suite.dataHome = mkdtempSync(join(tmpdir(), sharedDataHome));
  });
  after(async () => {
    for (const app of started) await app.stop();
    await suite.sim?.stop();
    if (suite.dataHome) rmSync(suite.dataHome, { recursive: true, force: true });
  });
  return suite;
}
