// Connector commands in the real program, against the platform simulator: the installed
// connectors are read with the desktop headers; an answer suggests a records command, whose
// panel loads the records list's script piece from the embedded assets and calls the
// connector with the bearer and the two connector headers only.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { ACTIVE_CONNECTOR } from '../../sim/src/connectorData.mjs';
import { OWN_ORGANIZATION, TEST_USER } from '../../sim/src/testData.mjs';
import { isConversationList } from '../../sim/test/lib/requestLog.mjs';
import { findWindow, pressKeys, resizeWindow, waitFor } from './desktop_app.mjs';
import { simulatorSuite } from './simulator_suite.mjs';

const program = process.env.CONNECTORS_APP;
const pagesDir = process.env.PAGES_DIR;

const suite = simulatorSuite({ sharedDataHome: 'velto-connectors-' });

const connectorLists = () => suite.requests({ method: 'GET', path: '/connect/v1/installed-connectors/basic' });
const connectorCalls = () => suite.requests({ method: 'POST', path: '/connect-si/v1/call' });
const probeReports = () => suite.requests({ path: '/probe/records-piece' });
const listAsked = () => suite.requests().some(isConversationList);

/** The embedded script file that holds the records list. */
function recordsPiece() {
  const dir = join(pagesDir, 'js');
  const names = readdirSync(dir).filter((name) =>
    readFileSync(join(dir, name), 'utf8').includes('ggl-card__container'),
  );
  assert.equal(names.length, 1, `one script piece holds the records list: ${names}`);
  return `/js/${names[0]}`;
}

test('a suggested records command loads its piece from the embedded assets and calls the connector without desktop or context headers', async () => {
  const piece = recordsPiece();
  assert.doesNotMatch(piece, /main\./);
  const app = suite.startApp(program);
  try {
    await waitFor(listAsked, { timeout: 60_000, what: 'the conversation list request' });
    const [listed] = await waitFor(() => connectorLists().length > 0 && connectorLists(), {
      what: 'the installed-connector request',
    });
    assert.equal(listed.query.type, 'ITSM');
    assert.equal(listed.headers['x-tovra-organization-id'], OWN_ORGANIZATION.id);
    assert.equal(listed.headers['x-tovra-desktop-version'], '2.2.3');
    assert.equal(listed.headers['x-tovra-desktop-os-name'], 'linux');
    assert.match(listed.headers.authorization, /^Bearer /);

    const window = await waitFor(() => findWindow(), { what: 'the window' });
    resizeWindow(window, 1200, 900);
    suite.sim.switches.set({ answer: 'suggestRecords' });
    await suite.ask(app, window, 'Mes tickets ?');

    const [call] = await waitFor(() => connectorCalls().length > 0 && connectorCalls(), {
      timeout: 60_000,
      what: 'the connector call',
    });
    assert.deepEqual(call.body, {
      action: 'GET_RECORDS',
      installedConnectorId: ACTIVE_CONNECTOR.id,
      request: { userEmail: TEST_USER.email, userLogin: TEST_USER.userLogin },
    });
    assert.match(call.headers.authorization, /^Bearer [\w-]+\.[\w-]+\.[\w-]+$/);
    assert.equal(call.headers['x-tovra-installed-connector-id'], ACTIVE_CONNECTOR.id);
    assert.equal(call.headers['x-tovra-organization-id'], ACTIVE_CONNECTOR.organizationId);
    assert.deepEqual(
      Object.keys(call.headers)
        .filter((name) => name.startsWith('x-tovra-'))
        .sort(),
      ['x-tovra-installed-connector-id', 'x-tovra-organization-id'],
      'no desktop or other context header',
    );

    const [report] = await waitFor(() => probeReports().length > 0 && probeReports(), {
      what: "the records piece's style element",
    });
    const { origin, last, scripts } = JSON.parse(report.body);
    assert.equal(origin, 'velto://localhost');
    assert.equal(last, true, 'the style element ends the head');
    const caller = scripts.find((script) => !script.endsWith('/env.js'));
    assert.equal(caller, `velto://localhost${piece}`, `the piece added it: ${scripts.join(', ')}`);

    pressKeys(window, 'ctrl+q');
    assert.equal(await app.exited, 0);
  } finally {
    await app.stop();
  }
});
