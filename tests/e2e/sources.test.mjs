// A source page in the side panel of the real program, against the platform simulator: an
// answer suggests a sources command, the panel frames the simulator's page, and that page,
// another origin, probes the desktop bridge and reports what it found.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { isConversationList } from '../../sim/test/lib/requestLog.mjs';
import { findWindow, pressKeys, resizeWindow, waitFor } from './desktop_app.mjs';
import { simulatorSuite } from './simulator_suite.mjs';

const program = process.env.SOURCES_APP;

const suite = simulatorSuite({ sharedDataHome: 'velto-sources-' });

const listAsked = () => suite.requests().some(isConversationList);

test('a suggested source opens framed in the side panel; the framed page reaches no native command', async () => {
  const app = suite.startApp(program);
  try {
    await waitFor(listAsked, { timeout: 60_000, what: 'the conversation list request' });
    await waitFor(() => app.log().includes('Successfully completed save_tokens command'), { what: 'saved tokens' });
    const window = await waitFor(() => findWindow(), { what: 'the window' });
    resizeWindow(window, 1200, 900);
    const tokenFile = join(app.dataDir, 'tokens.json');
    const saved = readFileSync(tokenFile, 'utf8');
    const commandLines = () =>
      app
        .log()
        .split('\n')
        .filter((line) => line.includes('Starting ')).length;
    const commandsBefore = commandLines();

    suite.sim.switches.set({ answer: 'suggestSource' });
    await suite.ask(app, window, 'Montre le guide');
    const report = await waitFor(() => suite.sim.services.files.reports().find((r) => !r.started), {
      timeout: 60_000,
      what: "the framed page's report",
    }).catch((error) => {
      console.log(
        suite.sim.log
          .list()
          .map((r) => `${r.method} ${r.path}`)
          .join('\n'),
      );
      console.log(JSON.stringify(suite.sim.services.files.reports()));
      throw error;
    });
    assert.equal(report.page, `${suite.sim.baseUrl}/source-pages/guide.html`);
    assert.equal(report.isVelto, null);
    assert.equal(report.internals, 'undefined');
    for (const name of ['get_tokens', 'save_tokens', 'clear_tokens'])
      assert.equal(report[name], `Command ${name} not allowed by ACL`, name);
    assert.equal(commandLines(), commandsBefore, 'no command ran for the framed page');
    assert.equal(readFileSync(tokenFile, 'utf8'), saved, 'the token file was not touched');

    // The application's own requests still carry the desktop headers.
    suite.sim.switches.clear();
    const next = await suite.ask(app, window, 'Et ensuite ?');
    assert.equal(next.headers['x-tovra-desktop-version'], '2.2.3');
    assert.equal(next.headers['x-tovra-desktop-os-name'], 'linux');
    assert.match(next.headers.authorization, /^Bearer /);
    pressKeys(window, 'ctrl+q');
    assert.equal(await app.exited, 0);
  } finally {
    await app.stop();
  }
});
