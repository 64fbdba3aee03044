// The chat screens in the real program, against the platform simulator, driven by the keyboard:
// after sign-in the conversation list is read, a typed question goes out with the desktop
// headers, a past conversation opens from the navigation, and the profile menu signs out.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { isAuthorization, isConversationList, isLogout, isQuestion } from '../../sim/test/lib/requestLog.mjs';
import {
  accessibleNames,
  findWindow,
  moveFocusTo,
  pressKeys,
  resizeWindow,
  typeText,
  waitFor,
  waitForFocus,
} from './desktop_app.mjs';
import { simulatorSuite } from './simulator_suite.mjs';

const program = process.env.SCREENS_APP;
const focusTool = process.env.FOCUSED_ELEMENT;
const namesTool = process.env.ACCESSIBLE_NAMES;

const suite = simulatorSuite({ sharedDataHome: 'velto-screens-' });

const isPastExchanges = (r) =>
  r.method === 'GET' && /^\/lumentrix\/conversations\/[^/]+\/query-executions$/.test(r.path);
const isTokenRequest = (r) => r.path.endsWith('/protocol/openid-connect/token');

/**
 * Starts the program with the shared data folder and waits for the assistant start page: the
 * window is wide enough for the navigation column, which lists the conversations beside the
 * profile menu, and the chat input has the focus.
 */
async function startAtMainPage() {
  suite.sim.log.clear();
  const app = suite.startApp(program);
  await waitFor(() => suite.requests().find(isConversationList), {
    timeout: 60_000,
    what: 'the conversation list request',
  });
  const window = await waitFor(() => findWindow(), { what: 'the window' });
  resizeWindow(window, 1200, 900);
  const shown = (role, name) => (node) => node.role === role && node.name === name;
  await waitFor(
    () => {
      const names = accessibleNames(namesTool, app.child.pid);
      return names.some(shown('link', LAST_CONVERSATION)) && names.some(shown('push button', 'Profile'));
    },
    { timeout: 60_000, what: 'the conversations and the profile menu' },
  );
  await waitForFocus(focusTool, app.child.pid, 'Message');
  return { app, window };
}

async function quit({ app, window }) {
  pressKeys(window, 'ctrl+q');
  assert.equal(await app.exited, 0);
}

// From the chat input backwards, the first conversation link is the last one listed.
const LAST_CONVERSATION = 'Support client Question 1';

test('sign-in, a typed question, a past conversation and the sign-out in the program', async () => {
  const first = await startAtMainPage();
  const [list] = suite.requests().filter(isConversationList);
  assert.equal(list.query.page, '1');
  assert.equal(list.query.size, '5');
  assert.equal(list.headers['x-tovra-desktop-version'], '2.2.3');

  typeText(first.window, 'Bonjour depuis le bureau');
  pressKeys(first.window, 'Return');
  const question = await waitFor(() => suite.requests().find(isQuestion), { what: 'the chat request' });
  assert.equal(question.body.query, 'Bonjour depuis le bureau');
  assert.equal(question.headers['x-tovra-desktop-version'], '2.2.3');
  assert.equal(question.headers['x-tovra-desktop-os-name'], 'linux');
  assert.equal(question.headers['x-tovra-desktop-os-type'], 'Linux');
  assert.ok(question.headers['x-tovra-desktop-os-version'], 'the OS version');
  assert.ok(question.headers['x-tovra-desktop-username'], 'the desktop user name');
  assert.match(question.headers.authorization, /^Bearer /);
  await quit(first);

  // The stored session brings the start page back; a past conversation opens from the navigation.
  const second = await startAtMainPage();
  await moveFocusTo(second.window, focusTool, second.app.child.pid, LAST_CONVERSATION);
  pressKeys(second.window, 'Return');
  const exchanges = await waitFor(() => suite.requests().find(isPastExchanges), {
    what: 'the past exchanges of a conversation',
  });
  assert.deepEqual(exchanges.query, { page: '1', size: '5' });
  await quit(second);

  // Sign-out through the profile menu; the next sign-in waits at the identity server's form.
  suite.sim.switches.set({ login: 'form' });
  const third = await startAtMainPage();
  const tokenFile = join(third.app.dataDir, 'tokens.json');
  assert.ok(existsSync(tokenFile));
  // The log file goes on from the earlier starts; only this start's lines count.
  const logStart = third.app.log().length;
  const newLog = () => third.app.log().slice(logStart);
  await moveFocusTo(third.window, focusTool, third.app.child.pid, 'Profile');
  pressKeys(third.window, 'Return');
  await moveFocusTo(third.window, focusTool, third.app.child.pid, 'Logout', { key: 'Tab' });
  pressKeys(third.window, 'Return');
  const logout = await waitFor(() => suite.requests().find(isLogout), { what: 'the logout request' });
  assert.ok(logout.query.id_token_hint, 'the ID token as hint');
  await waitFor(() => newLog().includes('Successfully completed clear_tokens command'), { what: 'cleared tokens' });
  assert.equal(existsSync(tokenFile), false);
  await waitFor(() => suite.requests().slice(suite.requests().indexOf(logout)).find(isAuthorization), {
    what: 'the new sign-in',
  });
  assert.equal(
    suite.requests().slice(suite.requests().indexOf(logout)).filter(isTokenRequest).length,
    0,
    'no sign-in without the form',
  );
  await quit(third);
});
