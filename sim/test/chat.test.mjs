import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ASSISTANTS } from '../src/assistantData.mjs';
import { OWN_ORGANIZATION, TEST_USER } from '../src/testData.mjs';
import { PAGE_ORIGIN, signedInSuite } from './lib/flow.mjs';
import { waitFor } from './lib/waitFor.mjs';

const suite = signedInSuite();

const app = (slug) => ASSISTANTS.find((candidate) => candidate.chatConfig.slug === slug).chatConfig;
const SUPPORT = app('support-client');
const PUBLIC_APP = app('accueil-public');
const WORKFLOW = app('flux-travail');

function headers({ token = suite.accessToken, conversationId } = {}) {
  const result = {
    Origin: PAGE_ORIGIN,
    'Content-Type': 'application/json',
    'x-tovra-organization-id': OWN_ORGANIZATION.id,
  };
  if (token) result.Authorization = `Bearer ${token}`;
  if (conversationId) result['x-tovra-conversation-id'] = conversationId;
  return result;
}

function ask(llmAppId, { base = '/lumentrix', query = 'Bonjour ?', ...options } = {}) {
  const stream = base === '/lumentrix' ? '?is_stream_mode=true' : '';
  return fetch(`${suite.sim.baseUrl}${base}/apps/${llmAppId}/query-executions${stream}`, {
    method: 'POST',
    headers: headers(options),
    body: JSON.stringify({ query, params: { timezone: 'Europe/Paris', web_search: false, custom_params: null } }),
  });
}

/** The frames of a whole answer body, and the bytes of each read. */
async function readAnswer(res) {
  const reads = [];
  for await (const chunk of res.body) reads.push(Buffer.from(chunk));
  const text = Buffer.concat(reads).toString('utf8');
  const frames = text
    .split('STOP\n\n')
    .filter(Boolean)
    .map((piece) => JSON.parse(piece.replace(/^data: /, '')));
  return { text, frames, reads };
}

const get = (path, token = suite.accessToken) =>
  fetch(`${suite.sim.baseUrl}/lumentrix${path}`, { headers: headers({ token }) }).then(async (res) => ({
    status: res.status,
    body: await res.json(),
  }));

test('a question streams its answer in frames and names its conversation in a header', async () => {
  suite.sim.switches.set({ answerPace: '0' });
  const res = await ask(SUPPORT.llm_app_id);
  assert.equal(res.status, 200);
  assert.equal(res.headers.get('access-control-expose-headers'), 'x-tovra-conversation-id');
  const conversationId = res.headers.get('x-tovra-conversation-id');
  assert.match(conversationId, /^[0-9a-f-]{36}$/);
  const { frames } = await readAnswer(res);
  assert.equal(frames.length, 5);
  assert.ok(
    frames.every(
      (frame) => frame.queryId === frames[0].queryId && typeof frame.chunk === 'string' && !('conversationId' in frame),
    ),
  );

  const again = await ask(SUPPORT.llm_app_id, { conversationId, query: 'Et ensuite ?' });
  assert.equal(again.headers.get('x-tovra-conversation-id'), conversationId);
  await readAnswer(again);
  const { body } = await get(`/conversations/${conversationId}/query-executions?page=1&size=5`);
  assert.deepEqual(
    body.items.map((x) => x.query),
    ['Et ensuite ?', 'Bonjour ?'],
  );
  assert.equal(
    body.items[1].reply,
    'Bonjour ! Voici une **réponse** du simulateur [1].\n\n- premier point\n- second point',
  );
});

test('the writes switch cuts the same body per frame, all at once or every N bytes', async () => {
  const bodies = [];
  for (const answerWrites of ['frame', 'all', '3']) {
    suite.sim.switches.set({ answer: 'images', answerWrites, answerPace: '0' });
    const res = await ask(SUPPORT.llm_app_id);
    const reading = readAnswer(res);
    await fetch(`${suite.sim.baseUrl}/chat-images/debut.png`);
    const { text, frames } = await reading;
    bodies.push(text.replace(/"queryId":"[^"]+"/g, ''));
    assert.equal(frames.length, 3, answerWrites);
  }
  assert.equal(bodies[0], bodies[1]);
  assert.equal(bodies[0], bodies[2]);
  assert.deepEqual(suite.sim.services.chat.imageRequests().slice(-1), ['/chat-images/debut.png']);
});

test('an answer of N frames, a stalled and a broken end', async () => {
  suite.sim.switches.set({ answer: '300', answerPace: '0' });
  const { frames } = await readAnswer(await ask(SUPPORT.llm_app_id));
  assert.equal(frames.length, 300);
  assert.ok(frames.map((f) => f.chunk).join('').length >= 19_000);

  suite.sim.switches.set({ answer: 'default', answerEnd: 'break' });
  await assert.rejects(readAnswer(await ask(SUPPORT.llm_app_id)));

  suite.sim.switches.set({ answerEnd: 'stall' });
  const controller = new AbortController();
  const stalled = await fetch(
    `${suite.sim.baseUrl}/lumentrix/apps/${SUPPORT.llm_app_id}/query-executions?is_stream_mode=true`,
    {
      method: 'POST',
      headers: headers(),
      body: '{"query":"q"}',
      signal: controller.signal,
    },
  );
  const reader = stalled.body.getReader();
  await reader.read();
  controller.abort();
  const stream = suite.sim.services.chat.streams().at(-1);
  await waitFor(() => stream.closedByClient);
  assert.deepEqual([stream.ended, stream.closedByClient], [false, true]);
});

test('the chat switch answers its status with a detail; private assistants need a token, public ones do not', async () => {
  suite.sim.switches.set({ chat: '500' });
  const failed = await ask(SUPPORT.llm_app_id);
  assert.deepEqual([failed.status, await failed.json()], [500, { detail: 'Simulated failure' }]);
  suite.sim.switches.clear();
  assert.equal((await ask(SUPPORT.llm_app_id, { token: null })).status, 401);
  const open = await ask(PUBLIC_APP.llm_app_id, { token: null });
  assert.equal(open.status, 200);
  await readAnswer(open);
  const gateway = await ask(WORKFLOW.llm_app_id, { base: '/lumentrix-workflow' });
  assert.equal(gateway.status, 200);
  await readAnswer(gateway);
  assert.equal((await ask(WORKFLOW.llm_app_id, { base: '/lumentrix-workflow', token: null })).status, 401);
});

test('the conversation list is paged, newest first; a conversation gives its newest five exchanges', async () => {
  const ids = [SUPPORT.llm_app_id, app('mes-documents').llm_app_id].map((id) => `llm_app_ids=${id}`).join('&');
  const first = await get(`/users/${TEST_USER.id}/conversations?${ids}&page=1&size=5&sort=-modified_at`);
  assert.equal(first.status, 200);
  assert.equal(first.body.page, 1);
  assert.ok(first.body.pages >= 2);
  assert.equal(first.body.items.length, 5);
  assert.deepEqual(Object.keys(first.body.items[0]), [
    'id',
    'llm_app_id',
    'llm_app_name',
    'llm_app_title',
    'llm_app_type',
    'modified_at',
    'first_message',
  ]);
  const dates = first.body.items.map((item) => item.modified_at);
  assert.deepEqual(dates, [...dates].sort().reverse());

  const { body } = await get('/conversations/conv-huit/query-executions?page=1&size=5');
  assert.deepEqual(
    body.items.map((x) => x.query),
    ['Question 8', 'Question 7', 'Question 6', 'Question 5', 'Question 4'],
  );
  assert.equal(body.items[4].reply, '');
  assert.equal((await get('/conversations/conv-huit/query-executions?page=1&size=5', null)).status, 401);
});

test('feedback is stored on its query execution', async () => {
  const post = (value) =>
    fetch(`${suite.sim.baseUrl}/lumentrix/apps/${SUPPORT.llm_app_id}/query-executions/conv-2-x1/feedback`, {
      method: 'POST',
      headers: headers(),
      body: JSON.stringify({ feedback: value }),
    });
  assert.equal((await post(1)).status, 200);
  assert.equal((await get('/conversations/conv-2/query-executions?page=1&size=5')).body.items.at(-1).feedback, 1);
  assert.equal((await post(7)).status, 422);
});

test('the first frame waits after the headers, a hung question gets no answer, and context headers read back', async () => {
  suite.sim.switches.set({ answerPace: '0', firstFrameDelay: '300' });
  suite.sim.log.clear();
  const started = Date.now();
  const res = await fetch(
    `${suite.sim.baseUrl}/lumentrix/apps/${SUPPORT.llm_app_id}/query-executions?is_stream_mode=true`,
    {
      method: 'POST',
      headers: {
        ...headers(),
        'x-tovra-user-attrs': '{"city":["\\u0141\\u00f3d\\u017a"]}',
        'x-tovra-desktop-username': '%C5%81ukasz',
      },
      body: JSON.stringify({ query: 'Lent ?' }),
    },
  );
  assert.equal(res.status, 200);
  const headersAt = Date.now() - started;
  await readAnswer(res);
  assert.ok(Date.now() - started >= headersAt + 250, 'the first frame came after the delay');
  const [entry] = suite.sim.log.list();
  assert.deepEqual(entry.context['x-tovra-user-attrs'], { city: ['Łódź'] });
  assert.equal(entry.context['x-tovra-desktop-username'], 'Łukasz');

  suite.sim.switches.set({ firstFrameDelay: null, chatAnswer: 'hang' });
  const controller = new AbortController();
  const hung = fetch(`${suite.sim.baseUrl}/lumentrix/apps/${SUPPORT.llm_app_id}/query-executions`, {
    method: 'POST',
    headers: headers(),
    body: '{}',
    signal: controller.signal,
  });
  const stream = await waitFor(() => suite.sim.services.chat.streams().find((s) => s.hung));
  controller.abort();
  await assert.rejects(hung, { name: 'AbortError' });
  await waitFor(() => stream.closedByClient);
  suite.sim.switches.set({ chatAnswer: null });
});

test('resetConversations puts back the seeded conversations alone, as they were', async () => {
  const firstPage = async () =>
    (await get(`/users/${TEST_USER.id}/conversations?llm_app_ids=${SUPPORT.llm_app_id}&page=1&size=5`)).body;
  // The earlier tests of this file have asked questions too.
  suite.sim.services.chat.resetConversations();
  const seeded = await firstPage();
  assert.deepEqual(
    seeded.items.map((item) => item.id),
    ['conv-sans-question', 'conv-huit', 'conv-2', 'conv-4', 'conv-6'],
  );
  suite.sim.switches.set({ answerPace: '0' });
  const added = await ask(SUPPORT.llm_app_id, { query: 'Nouvelle ?' });
  await readAnswer(added);
  await readAnswer(await ask(SUPPORT.llm_app_id, { conversationId: 'conv-huit', query: 'Et la huitième ?' }));
  suite.sim.switches.clear();
  const grown = await firstPage();
  assert.deepEqual(
    grown.items.slice(0, 2).map((item) => item.id),
    ['conv-huit', added.headers.get('x-tovra-conversation-id')],
  );
  suite.sim.services.chat.resetConversations();
  assert.deepEqual(await firstPage(), seeded);
  const { body } = await get('/conversations/conv-huit/query-executions?page=1&size=5');
  assert.equal(body.items[0].query, 'Question 8');
});
