// What the real program's window shows when the session goes wrong, against the platform
// simulator, as the page probe reports it: a session the data folder cannot store, a single
// assistant the user may not open, a refresh refused while a question waits for its answer, and
// the sign-in from an organisation's own address.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { simEnvScript } from '../../sim/src/env.mjs';
import { CHILD_ORGANIZATIONS, OWN_ORGANIZATION } from '../../sim/src/testData.mjs';
import { isAssistantSettings, isAuthorization, isQuestion } from '../../sim/test/lib/requestLog.mjs';
import {
  IDENTIFIER,
  findWindow,
  moveFocusTo,
  pressKeys,
  typeText,
  waitFor,
  waitForFocus,
  waitForNamed,
} from './desktop_app.mjs';
import { simulatorSuite } from './simulator_suite.mjs';

const program = process.env.RECOVERY_APP;
const namesTool = process.env.ACCESSIBLE_NAMES;
const focusTool = process.env.FOCUSED_ELEMENT;

const suite = simulatorSuite();

/** What the window showed, oldest first: { path, text, input, spinner }. */
const shownPages = () => suite.requests({ path: '/probe/page-text' }).map((r) => JSON.parse(r.body));
const lastShown = () => shownPages().at(-1);
const waitForText = (text) =>
  waitFor(() => lastShown()?.text.includes(text) && lastShown(), { what: `"${text}" in the window`, timeout: 90_000 });

/** Program options whose "/env.js" runs `script` first, then gives the simulator's address and the page probe. */
function withEnvScript(name, script) {
  const text = `${script}\n${simEnvScript(suite.sim.baseUrl)}${readFileSync(process.env.PAGE_PROBE, 'utf8')}`;
  return { env: { TOVRA_TEST_ENV_JS: suite.file(name, text) } };
}

/** Program options whose "/env.js" moves the first load of "/" to `path`. */
const startingAt = (path) =>
  withEnvScript(`start${path.replaceAll('/', '-')}.js`, `window.startAt = ${JSON.stringify(path)};`);

async function quit(app) {
  const window = await waitFor(() => findWindow(), { what: 'the window' });
  pressKeys(window, 'ctrl+q');
  assert.equal(await app.exited, 0);
}

test('a session the data folder cannot store shows why and "Try again", which reaches the chat once it can', async () => {
  const dataHome = mkdtempSync(join(tmpdir(), 'velto-unsaved-'));
  // A folder where the token file goes: no save can replace it.
  const tokenFile = join(dataHome, IDENTIFIER, 'tokens.json');
  mkdirSync(tokenFile, { recursive: true });
  suite.sim.log.clear();
  const app = suite.startApp(program, { dataHome });
  try {
    const shown = await waitForText('Your session could not be saved');
    assert.match(shown.text, /could not be stored on this computer: \S/);
    assert.equal(shown.spinner, false, 'no spinner beside the message');
    await waitForNamed(namesTool, app.child.pid, 'Try again');
    assert.equal(suite.requests().filter(isAuthorization).length, 1);

    rmSync(tokenFile, { recursive: true });
    const window = await waitFor(() => findWindow(), { what: 'the window' });
    await moveFocusTo(window, focusTool, app.child.pid, 'Try again', { key: 'Tab' });
    pressKeys(window, 'Return');
    await waitFor(() => app.log().includes('Successfully completed save_tokens command'), { what: 'the tokens saved' });
    await waitForFocus(focusTool, app.child.pid, 'Message');
    assert.equal(lastShown().spinner, false);
    assert.equal(suite.requests().filter(isAuthorization).length, 1, 'no new sign-in');
    await quit(app);
  } finally {
    await app.stop();
  }
});

test('a single assistant the platform forbids says so, offers no input and sends no question', async () => {
  suite.sim.log.clear();
  suite.sim.switches.set({ appChatConfig: '403' });
  const app = suite.startApp(program, startingAt(`/${OWN_ORGANIZATION.slug}/app/support-client`));
  try {
    const shown = await waitForText('You do not have access to this assistant.');
    assert.equal(shown.path, `/${OWN_ORGANIZATION.slug}/app/support-client`);
    assert.equal(shown.input, null, 'no chat input');
    assert.equal(shown.spinner, false);
    // Keys typed into the window find no input to send from.
    const window = await waitFor(() => findWindow(), { what: 'the window' });
    pressKeys(window, 'q');
    pressKeys(window, 'Return');
    await quit(app);
    assert.deepEqual(
      suite.requests().filter((r) => r.path.endsWith('/query-executions')),
      [],
    );
    assert.ok(
      suite.requests().some((r) => r.path === '/lumentrix/apps/chat-config/support-client'),
      'the assistant was asked for',
    );
  } finally {
    suite.sim.switches.clear();
    await app.stop();
  }
});

test('a refresh refused during a question signs in again; the question without answer and the draft come back', async () => {
  suite.sim.log.clear();
  const draft = 'Une seconde question tapée entre-temps';
  const hold = readFileSync(new URL('pages/hold-question-probe.js', import.meta.url), 'utf8');
  const app = suite.startApp(
    program,
    withEnvScript('hold-question.js', `window.heldUntilDraft = ${JSON.stringify(draft)};\n${hold}`),
  );
  try {
    await waitFor(() => suite.requests().some(isAssistantSettings), {
      what: 'the assistant settings',
      timeout: 90_000,
    });
    const window = await waitFor(() => findWindow(), { what: 'the window' });
    await waitForFocus(focusTool, app.child.pid, 'Message');
    // The question is refused as unauthorised once the draft is typed, and the refresh is refused too.
    suite.sim.switches.set({ chat: '401', refresh: '400' });
    typeText(window, 'Sans réponse ?');
    pressKeys(window, 'Return');
    const asked = await waitFor(
      () => lastShown()?.text.includes('Sans réponse ?') && lastShown().input === '' && lastShown(),
      { what: 'the question shown', timeout: 90_000 },
    );
    typeText(window, draft);
    await waitFor(() => suite.requests().filter(isAuthorization).length === 2, {
      what: 'the new sign-in',
      timeout: 90_000,
    });
    assert.equal(suite.requests({ grant: 'refresh_token' }).length, 1, 'one refused refresh');
    suite.sim.switches.clear();

    const back = await waitFor(
      () => lastShown()?.text.includes('No answer came before the sign-in was renewed.') && lastShown(),
      { what: 'the question back, without answer', timeout: 90_000 },
    );
    assert.equal(back.path, asked.path);
    await waitFor(() => lastShown().input === draft, { what: 'the draft back in the input', timeout: 90_000 });
    await moveFocusTo(window, focusTool, app.child.pid, 'Send the question again');
    pressKeys(window, 'Return');
    const again = await waitFor(() => suite.requests().filter(isQuestion)[1], {
      what: 'the question sent again',
      timeout: 90_000,
    });
    assert.equal(again.body.query, 'Sans réponse ?');
    await waitFor(() => suite.sim.services.chat.streams().at(-1)?.ended, { what: 'its answer', timeout: 60_000 });
    assert.equal(lastShown().input, draft, 'the draft stays while the question is sent again');
    await quit(app);
  } finally {
    suite.sim.switches.clear();
    await app.stop();
  }
});

test("the sign-in from an organisation's address waits for it and names its identity provider, once", async () => {
  suite.sim.log.clear();
  const [, atelier] = CHILD_ORGANIZATIONS;
  const app = suite.startApp(program, startingAt(`/${atelier.slug}/apps`));
  try {
    await waitFor(() => suite.requests().some(isAssistantSettings), {
      what: 'the assistant settings',
      timeout: 90_000,
    });
    await waitForFocus(focusTool, app.child.pid, 'Message');
    const requests = suite.requests();
    const authorizations = requests.filter(isAuthorization);
    assert.equal(authorizations.length, 1, 'one authorization request');
    assert.equal(authorizations[0].query.kc_idp_hint, atelier.keycloakIdpAlias);
    const lookup = requests.findIndex((r) => r.path === `/iam/v1/organizations/basic/${atelier.slug}`);
    assert.ok(
      lookup >= 0 && lookup < requests.indexOf(authorizations[0]),
      'the organisation is read before the sign-in',
    );
    assert.equal(lastShown().path.startsWith(`/${atelier.slug}/`), true, lastShown().path);
    await quit(app);
  } finally {
    await app.stop();
  }
});
