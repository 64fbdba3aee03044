import { describe, expect, it, vi } from 'vitest';
import { fakeApi, type FakeRequest, testStore } from '../app/test-utils/testServices';
import {
  getConversationMessages,
  getConversations,
  sendFeedback,
  sendMessage,
  type SendMessageArg,
} from './historyOperations';

const HOSTS = {
  lumentrixApiHost: 'https://api.test/lumentrix',
  lumentrixWorkflowGatewayApiHost: 'https://gw.test/workflow',
};
const USER = { email: 'u@test', attributes: { team: ['a'] }, roles: { app: ['chat'] } };

function chatStore(answer: () => Response) {
  const withRefresh = vi.fn(async (_url: string, _init?: RequestInit) => answer());
  const plain = vi.fn(async (_url: string, _init?: RequestInit) => answer());
  const store = testStore({
    fetchWithRefresh: () => withRefresh,
    fetch: () => plain as typeof fetch,
    chatHosts: () => HOSTS,
  });
  return { store, withRefresh, plain };
}

const arg = (fields: Partial<SendMessageArg> = {}): SendMessageArg => ({
  organizationId: 'o-1',
  llmAppId: 'a/1',
  llmAppType: 'CHAT_QUESTION_ANSWERING',
  query: 'Où ?',
  conversationEntityId: 'e-1',
  llmAppPublic: false,
  webSearchEnabled: false,
  requestId: 'r-1',
  user: USER,
  customParams: null,
  ...fields,
});

const streamed = () =>
  new Response('data: {"queryId":"q-1","chunk":"ok"}STOP\n\n', { headers: { 'x-tovra-conversation-id': 'c-1' } });

describe('history/sendMessage', () => {
  it('posts the question to the assistant API with its headers and body, then reads the answer', async () => {
    const { store, withRefresh, plain } = chatStore(streamed);
    const action = await store.dispatch(sendMessage(arg({ conversationId: 'c-0' })));
    expect(action.type).toBe('history/sendMessage/fulfilled');
    const [url, init] = withRefresh.mock.calls[0];
    expect(url).toBe('https://api.test/lumentrix/apps/a%2F1/query-executions?is_stream_mode=true');
    expect(init).toMatchObject({ method: 'POST' });
    expect(init?.signal).toBeInstanceOf(AbortSignal);
    expect(init?.headers).toEqual({
      'Content-Type': 'application/json',
      'Cache-Control': 'no-store',
      Pragma: 'no-cache',
      'x-tovra-organization-id': 'o-1',
      'x-tovra-response-format': 'json',
      'x-tovra-conversation-id': 'c-0',
      'x-tovra-user-email': 'u@test',
      'x-tovra-user-attrs': '{"team":["a"]}',
      'x-tovra-resource-access': '{"app":["chat"]}',
    });
    const timezone = Intl.DateTimeFormat().resolvedOptions().timeZone;
    expect(init?.body).toBe(
      `{"query":"Où ?","params":{"timezone":"${timezone}","web_search":false,"custom_params":null}}`,
    );
    expect(plain).not.toHaveBeenCalled();
    await vi.waitFor(() => expect(store.getState().history.messages.entities['q-1']?.isTyping).toBe(false));
    const [question] = Object.values(store.getState().history.messages.entities);
    expect(question).toMatchObject({ type: 'human', text: 'Où ?', conversationId: 'c-0', conversationEntityId: 'e-1' });
  });

  it.each([
    [
      'a workflow goes to the gateway with the bearer, public or not',
      { llmAppType: 'WORKFLOW', llmAppPublic: true },
      'withRefresh',
      'https://gw.test/workflow/apps/a%2F1/query-executions',
    ],
    [
      'a public assistant gets a plain request',
      { llmAppPublic: true },
      'plain',
      'https://api.test/lumentrix/apps/a%2F1/query-executions?is_stream_mode=true',
    ],
  ] as const)('%s', async (_, fields, client, url) => {
    const clients = chatStore(streamed);
    await clients.store.dispatch(sendMessage(arg(fields)));
    expect(clients[client].mock.calls[0][0]).toBe(url);
    expect(clients[client === 'plain' ? 'withRefresh' : 'plain']).not.toHaveBeenCalled();
  });

  it.each([
    [
      'a JSON detail',
      () => new Response('{"detail":"Quota exceeded"}', { status: 429 }),
      { message: 'Quota exceeded', statusCode: 429, data: { detail: 'Quota exceeded' } },
    ],
    [
      'a body without detail',
      () => new Response('{"error":"x"}', { status: 500 }),
      { message: 'Request failed with status 500', statusCode: 500, data: { error: 'x' } },
    ],
    [
      'a body that is not JSON',
      () => new Response('<html>Bad gateway</html>', { status: 502 }),
      { message: 'Request failed with status 502', statusCode: 502, data: null },
    ],
  ])('a failure status rejects with %s and keeps the question', async (_, answer, payload) => {
    const { store } = chatStore(answer);
    const action = await store.dispatch(sendMessage(arg()));
    expect(action.type).toBe('history/sendMessage/rejected');
    expect(action.payload).toEqual(payload);
    const { messages } = store.getState().history;
    expect(messages.typing).toBe(false);
    expect(Object.values(messages.entities).map((m) => m?.type)).toEqual(['human']);
    expect(Object.values(messages.entities)[0]).toMatchObject({
      failure: 'refused',
      failureStatus: payload.statusCode,
    });
  });

  it.each([
    ['the platform cannot be reached', () => Promise.reject(new TypeError('Failed to fetch')), 'unreachable'],
    ['the user stopped before the headers', () => Promise.reject(new DOMException('stopped', 'AbortError')), undefined],
  ])('a question whose request throws because %s is marked accordingly', async (_, answer, failure) => {
    const withRefresh = vi.fn(answer);
    const store = testStore({ fetchWithRefresh: () => withRefresh, chatHosts: () => HOSTS });
    const action = await store.dispatch(sendMessage(arg()));
    expect(action.type).toBe('history/sendMessage/rejected');
    const [question] = Object.values(store.getState().history.messages.entities);
    expect(question?.failure).toBe(failure);
  });

  it('never sends a question without an assistant id, and says why it got no answer', async () => {
    const { store, withRefresh, plain } = chatStore(streamed);
    const action = await store.dispatch(
      sendMessage(arg({ llmAppId: '', assistantSettings: async () => ({ llmAppId: '' }) })),
    );
    expect(action.type).toBe('history/sendMessage/rejected');
    expect(withRefresh).not.toHaveBeenCalled();
    expect(plain).not.toHaveBeenCalled();
    const { messages } = store.getState().history;
    expect(messages.typing).toBe(false);
    expect(Object.values(messages.entities)[0]).toMatchObject({ type: 'human', failure: 'noAssistant' });
  });
});

describe('history requests on the assistant API', () => {
  it('ask for the list, the past messages and the feedback with percent-encoded ids and their headers', async () => {
    const seen: FakeRequest[] = [];
    const api = fakeApi(
      {
        '/users/u%201/conversations?llm_app_ids=a-1&llm_app_ids=a%262&page=2&size=5&sort=-modified_at': {
          data: { items: [], page: 2, pages: 2 },
        },
        '/conversations/c%2F9/query-executions?page=1&size=5': { data: { items: [] } },
        '/apps/a-1/query-executions/q%3F1/feedback': { data: null },
      },
      seen,
    );
    const store = testStore({ lumentrixApi: () => api });
    const results = [
      await store.dispatch(
        getConversations({ llmAppIds: ['a-1', 'a&2'], organizationId: 'o-1', page: 2, userId: 'u 1' }),
      ),
      await store.dispatch(getConversationMessages({ conversationId: 'c/9', organizationId: 'o-1' })),
      await store.dispatch(
        sendFeedback({
          feedback: 1,
          llmAppId: 'a-1',
          queryExecutionId: 'q?1',
          organizationId: 'o-1',
          user: USER,
          messageId: 'q?1',
        }),
      ),
    ];
    expect(results.map((r) => r.type.split('/').at(-1))).toEqual(['fulfilled', 'fulfilled', 'fulfilled']);
    expect(seen.map((r) => r.headers['x-tovra-organization-id'])).toEqual(['o-1', 'o-1', 'o-1']);
    expect(seen[0].headers['x-tovra-user-email']).toBeUndefined();
    expect(seen[2].headers).toMatchObject({
      'x-tovra-user-email': 'u@test',
      'x-tovra-user-attrs': '{"team":["a"]}',
      'x-tovra-resource-access': '{"app":["chat"]}',
    });
  });

  it('rejects with the client error and leaves the slice as it was', async () => {
    const store = testStore({ lumentrixApi: () => fakeApi({}) });
    const before = store.getState().history;
    const action = await store.dispatch(getConversationMessages({ conversationId: 'c-1' }));
    expect(action.payload).toEqual({ statusCode: 404, details: { message: 'Not found' } });
    expect(store.getState().history).toBe(before);
  });
});
