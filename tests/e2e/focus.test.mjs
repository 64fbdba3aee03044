// Where the focus goes in the real program when something closes, driven by the keyboard and
// read through the accessibility bus: the organisation drawer gives it back to its button, and
// Stop gives it to the chat input.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { isConversationList } from '../../sim/test/lib/requestLog.mjs';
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

const program = process.env.FOCUS_APP;
const focusTool = process.env.FOCUSED_ELEMENT;
const namesTool = process.env.ACCESSIBLE_NAMES;

const suite = simulatorSuite({ sharedDataHome: 'velto-focus-' });

test('Escape on the organisation drawer and Stop leave the focus where the keyboard user was', async () => {
  suite.sim.switches.set({ answerEnd: 'stall' });
  const app = suite.startApp(program);
  const pid = app.child.pid;
  await waitFor(() => suite.requests().find(isConversationList), {
    timeout: 60_000,
    what: 'the conversation list request',
  });
  const window = await waitFor(() => findWindow(), { what: 'the window' });
  resizeWindow(window, 1200, 900);
  await waitFor(
    () =>
      accessibleNames(namesTool, pid).some(
        (node) => node.role === 'push button' && node.name === 'Switch organization',
      ),
    {
      timeout: 60_000,
      what: 'the organisation button',
    },
  );
  await waitForFocus(focusTool, pid, 'Message');

  await moveFocusTo(window, focusTool, pid, 'Switch organization');
  pressKeys(window, 'Return');
  await waitFor(() => accessibleNames(namesTool, pid).some((node) => node.name === 'OK'), { what: 'the drawer' });
  pressKeys(window, 'Escape');
  await waitFor(() => !accessibleNames(namesTool, pid).some((node) => node.name === 'OK'), {
    what: 'the drawer closed',
  });
  await waitForFocus(focusTool, pid, 'Switch organization');

  await moveFocusTo(window, focusTool, pid, 'Message', { key: 'Tab' });
  typeText(window, 'Une question');
  pressKeys(window, 'Return');
  await waitFor(() => accessibleNames(namesTool, pid).some((node) => node.name === 'Stop'), {
    what: 'the stop button',
  });
  await moveFocusTo(window, focusTool, pid, 'Stop');
  pressKeys(window, 'Return');
  await waitForFocus(focusTool, pid, 'Message');

  pressKeys(window, 'ctrl+q');
  assert.equal(await app.exited, 0);
});
