// A conversation in the real program, against the platform simulator: a question typed into
// the focused input, its answer streamed (cut inside characters) with an image shown while the
// answer is still coming, and a second question in the conversation that the first one began.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { isAssistantSettings } from '../../sim/test/lib/requestLog.mjs';
import { findWindow, pressKeys, typeText, waitFor, waitForFocus } from './desktop_app.mjs';
import { simulatorSuite } from './simulator_suite.mjs';

const program = process.env.CHAT_APP;
const focusTool = process.env.FOCUSED_ELEMENT;

const suite = simulatorSuite();

const chatRequests = () => suite.requests().filter((r) => r.method === 'POST' && r.path.endsWith('/query-executions'));
const streams = () => suite.sim.services.chat.streams();

async function ask(window, text, count) {
  typeText(window, text);
  pressKeys(window, 'Return');
  const request = await waitFor(() => chatRequests()[count - 1], { what: `question ${count}` });
  assert.equal(request.body.query, text);
  await waitFor(() => streams()[count - 1]?.ended, { what: `answer ${count}` });
  return request;
}

test('questions typed into the program stream their answers and continue one conversation', async () => {
  // Every 3 bytes, so that the accented letters and emoji are cut between reads.
  suite.sim.switches.set({ answer: 'images', answerWrites: '3', answerPace: '2' });
  const app = suite.startApp(program);
  try {
    await waitFor(() => suite.requests().some(isAssistantSettings), {
      what: 'the assistant settings',
      timeout: 60_000,
    });
    const window = await waitFor(() => findWindow(), { what: 'the window' });
    // The input takes the focus when the chat page shows, right after the settings.
    await waitForFocus(focusTool, app.child.pid, 'Message');

    const first = await ask(window, 'Montre une image', 1);
    assert.match(first.headers.authorization, /^Bearer /);
    assert.equal(first.headers['x-tovra-desktop-version'], '2.2.3');
    assert.equal(first.headers['x-tovra-desktop-os-name'], 'linux');
    assert.equal(first.headers['x-tovra-conversation-id'], undefined);
    const [stream] = streams();
    assert.equal(
      stream.imageWaitTimedOut,
      undefined,
      'the first image was asked for while the answer was still streaming',
    );
    await waitFor(() => suite.sim.services.chat.imageRequests().includes('/chat-images/fin-été.png'), {
      what: 'the image at the end, its path decoded whole',
    });

    const second = await ask(window, 'Et une autre', 2);
    assert.equal(second.headers['x-tovra-conversation-id'], stream.conversationId);

    pressKeys(window, 'ctrl+q');
    assert.equal(await app.exited, 0);
  } finally {
    await app.stop();
  }
});
