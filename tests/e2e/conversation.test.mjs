// A conversation in the real program against a slow and a non-Latin-1 platform: the answer's
// first token comes seconds after the response headers, and the user's name and a profile
// attribute lie outside Latin-1. The conversation stays busy until the answer ends, a question
// typed meanwhile waits in the field, and the simulator reads both values back exactly.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { isAssistantSettings, isProfile } from '../../sim/test/lib/requestLog.mjs';
import {
  accessibleNames,
  findWindow,
  moveFocusTo,
  pressKeys,
  typeText,
  waitFor,
  waitForNamed,
} from './desktop_app.mjs';
import { simulatorSuite } from './simulator_suite.mjs';

const program = process.env.CONVERSATION_APP;
const namesTool = process.env.ACCESSIBLE_NAMES;
const focusTool = process.env.FOCUSED_ELEMENT;

const suite = simulatorSuite();

const streams = () => suite.sim.services.chat.streams();
const namesOf = (app) => accessibleNames(namesTool, app.child.pid).map((node) => node.name);

test('a slow first token keeps the conversation busy, and names outside Latin-1 reach the platform exactly', async () => {
  suite.sim.switches.set({ profileAttribute: 'Łódź', firstFrameDelay: '4000', answerPace: '2' });
  const app = suite.startApp(program, { env: { USERNAME: 'Łukasz' } });
  try {
    await waitFor(() => suite.requests().some(isAssistantSettings), {
      what: 'the assistant settings',
      timeout: 90_000,
    });
    const window = await waitFor(() => findWindow(), { what: 'the window' });
    const first = await suite.ask(app, window, 'Première question');
    assert.deepEqual(first.context['x-tovra-user-attrs']?.city, ['Łódź']);
    assert.equal(first.context['x-tovra-desktop-username'], 'Łukasz');
    const profile = suite.requests().find(isProfile);
    assert.equal(profile.context['x-tovra-desktop-username'], 'Łukasz');

    // Between the response headers and the first frame: Stop is offered, and a question typed
    // now stays in the field (Enter makes a new line there).
    await waitFor(() => streams()[0]?.lastWriteAt === undefined && streams()[0], {
      what: 'the first answer under way',
    });
    await waitForNamed(namesTool, app.child.pid, 'Stop');
    typeText(window, 'Deuxième question');
    pressKeys(window, 'Return');
    await waitFor(() => streams()[0].ended, { what: 'the first answer', timeout: 60_000 });
    assert.equal(suite.questions().length, 1, 'nothing was sent while the first answer was coming');

    // Once the answer has ended, Enter sends the waiting question in the same conversation.
    await waitFor(() => !namesOf(app).includes('Stop'), { what: 'Stop gone once the answer ended' });
    pressKeys(window, 'Return');
    const second = await waitFor(() => suite.questions()[1], { what: 'the second question' });
    assert.equal(second.body.query.trim(), 'Deuxième question');
    assert.equal(second.headers['x-tovra-conversation-id'], streams()[0].conversationId);
    await waitFor(() => streams()[1]?.ended, { what: 'the second answer', timeout: 60_000 });

    pressKeys(window, 'ctrl+q');
    assert.equal(await app.exited, 0);
  } finally {
    await app.stop();
  }
});

test('a refused question and a cut answer say so in the window, and each question can be sent again', async () => {
  suite.sim.switches.set({ chat: '500' });
  // The simulator's questions and answers go on from the earlier test.
  const asked = suite.questions().length;
  const answered = streams().length;
  const app = suite.startApp(program);
  try {
    await waitFor(() => suite.requests().some(isAssistantSettings), {
      what: 'the assistant settings',
      timeout: 90_000,
    });
    const window = await waitFor(() => findWindow(), { what: 'the window' });
    await suite.ask(app, window, 'Refused question');
    await waitForNamed(namesTool, app.child.pid, 'Send the question again');
    suite.sim.switches.clear();
    await moveFocusTo(window, focusTool, app.child.pid, 'Send the question again');
    pressKeys(window, 'Return');
    const again = await waitFor(() => suite.questions()[asked + 1], { what: 'the question sent again' });
    assert.equal(again.body.query, 'Refused question');
    await waitFor(() => streams()[answered]?.ended, { what: 'its answer', timeout: 60_000 });
    await waitFor(() => !namesOf(app).includes('Send the question again'), { what: 'the notice gone' });

    // Written in pieces of 7 bytes, so that the connection breaks inside a frame.
    suite.sim.switches.set({ answerEnd: 'break', answerWrites: '7', answerPace: '2' });
    await moveFocusTo(window, focusTool, app.child.pid, 'Message', { key: 'Tab' });
    await suite.ask(app, window, 'Cut answer');
    await waitFor(() => streams()[answered + 1]?.broken, { what: 'the broken answer' });
    await waitForNamed(namesTool, app.child.pid, 'Send the question again');

    pressKeys(window, 'ctrl+q');
    assert.equal(await app.exited, 0);
  } finally {
    await app.stop();
  }
});
