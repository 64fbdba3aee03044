import '@testing-library/jest-dom/vitest';
import { act, render, renderHook } from '@testing-library/react';
import { useState, type ReactNode } from 'react';
import { IntlProvider } from 'react-intl';
import { Provider } from 'react-redux';
import { createMemoryRouter, MemoryRouter, RouterProvider } from 'react-router-dom';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import type { AppServices } from '../store/appServices';
import { fakeApi, signedInStore, type FakeRequest } from './test-utils/testServices';
import { getLlmAppChatConfigs, getLlmAppConfig, getOrganizationChatConfig } from '../assistants/chatConfigsOperations';
import { setOrganization } from '../user/userContextSlice';
import { addStreamMessage, selectMessageIds, startConversation } from '../chat/historySlice';
import { RunningRequestsProvider } from '../chat/runningRequests';
import { useConversationSync } from '../chat/useConversationSync';
import { useSendMessage } from '../chat/useSendMessage';
import { useWebSearchChoice } from '../chat/useWebSearchChoice';

// The pause before a question leaves runs on a clock that keeps real time, and that a test
// moves past it at once.
beforeEach(() => void vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'], shouldAdvanceTime: true }));
afterEach(() => void vi.useRealTimers());

const ACME = { id: 'o-1', slug: 'acme', name: 'Acme' };
const ZEPHYR = { id: 'o-2', slug: 'zephyr', name: 'Zephyr' };
const listItem = (id: string) => ({
  id,
  llm_app_id: 'a-1',
  llm_app_type: 'CHAT_QUESTION_ANSWERING',
  modified_at: '2026-01-01T00:00:00Z',
  first_message: id,
});
const list = (...ids: string[]) => ({ data: { items: ids.map(listItem), page: 1, pages: 1 } });

/** A signed-in store of `organization` with the assistant "helper" (a-1), settings not yet loaded. */
function chatStore(services: Partial<AppServices>, organization = ACME) {
  const store = signedInStore(services, { id: 'u-1' });
  store.dispatch(setOrganization(organization));
  store.dispatch(
    getOrganizationChatConfig.fulfilled({ organization_id: organization.id, llm_apps: [{ id: 'a-1' }] }, 'r', {
      organizationId: organization.id,
    }),
  );
  store.dispatch(
    getLlmAppChatConfigs.fulfilled(
      [{ slug: 'helper', llm_app_id: 'a-1', organization_id: organization.id, title: 'Helper' }],
      'r',
      { llmAppIds: ['a-1'], organizationId: organization.id },
    ),
  );
  return store;
}

function renderAt(store: ReturnType<typeof chatStore>, path: string, children: ReactNode) {
  const router = createMemoryRouter([{ path: '*', element: children }], { initialEntries: [path] });
  render(
    <Provider store={store}>
      <IntlProvider locale="en-US">
        <RunningRequestsProvider>
          <RouterProvider router={router} />
        </RunningRequestsProvider>
      </IntlProvider>
    </Provider>,
  );
  return router;
}

function Sync() {
  useConversationSync();
  return null;
}

const LIST_O1 = '/users/u-1/conversations?llm_app_ids=a-1&page=1&size=5&sort=-modified_at';

describe('useConversationSync', () => {
  it('loads the list of the organization, and on a change of organization loads page 1 of the new one into a cleared history', async () => {
    const seen: FakeRequest[] = [];
    let answer = list('c-1', 'c-2');
    const store = chatStore({ lumentrixApi: () => fakeApi({ [LIST_O1]: () => answer }, seen) });
    renderAt(store, '/acme/apps', <Sync />);
    await vi.waitFor(() => expect(store.getState().history.conversations.ids).toEqual(['c-1', 'c-2']));
    answer = list('z-1');
    act(() => {
      store.dispatch(setOrganization(ZEPHYR));
    });
    // Until the new organization's assistants are known, nothing is asked with the old ones.
    await act(() => vi.advanceTimersByTimeAsync(50));
    expect(seen).toHaveLength(1);
    act(() => {
      store.dispatch(
        getOrganizationChatConfig.fulfilled({ organization_id: 'o-2', llm_apps: [{ id: 'a-1' }] }, 'r', {
          organizationId: 'o-2',
        }),
      );
    });
    await vi.waitFor(() => expect(store.getState().history.organizationId).toBe('o-2'));
    expect(store.getState().history.conversations.ids).toEqual(['z-1']);
    expect(seen.map((r) => [r.url, r.headers['x-tovra-organization-id']])).toEqual([
      [LIST_O1, 'o-1'],
      [LIST_O1, 'o-2'],
    ]);
  });

  it('neither loads the list nor clears the history on the single-app page', async () => {
    const seen: FakeRequest[] = [];
    const store = chatStore({ lumentrixApi: () => fakeApi({}, seen) });
    store.dispatch(addStreamMessage({ type: 'bot', id: 'q-1', text: 'kept', isTyping: false }));
    renderAt(store, '/acme/app/helper', <Sync />);
    await act(() => vi.advanceTimersByTimeAsync(50));
    expect(seen).toEqual([]);
    expect(selectMessageIds(store.getState())).toEqual(['q-1']);
  });

  it('loads the past messages of the listed conversation that the address names', async () => {
    const seen: FakeRequest[] = [];
    const store = chatStore({
      lumentrixApi: () =>
        fakeApi(
          {
            [LIST_O1]: list('c-1'),
            '/conversations/c-1/query-executions?page=1&size=5': {
              data: { items: [{ id: 'x-1', query: 'Q', reply: 'R', created_at: '2026-01-01T00:00:00Z' }] },
            },
          },
          seen,
        ),
    });
    renderAt(store, '/acme/conversations/c-1', <Sync />);
    await vi.waitFor(() =>
      expect(store.getState().history.conversations.entities['c-1']?.messages).toEqual(['x-1-human', 'x-1-bot']),
    );
  });

  it('moves a new conversation to its server id, replacing the address', async () => {
    const seen: FakeRequest[] = [];
    const store = chatStore({ lumentrixApi: () => fakeApi({ [LIST_O1]: list() }, seen) });
    const router = renderAt(store, '/acme/conversations/tmp-1', <Sync />);
    await vi.waitFor(() => expect(store.getState().history.organizationId).toBe('o-1'));
    act(() => {
      store.dispatch(
        startConversation({
          id: 'tmp-1',
          llmAppId: 'a-1',
          modifiedAt: '2026-01-01T00:00:00Z',
          messages: [],
          inUse: true,
          interactive: true,
        }),
      );
      store.dispatch(
        addStreamMessage({
          type: 'bot',
          id: 'q-1',
          text: 'a',
          isTyping: true,
          conversationId: 'srv/1',
          conversationEntityId: 'tmp-1',
        }),
      );
    });
    await vi.waitFor(() => expect(router.state.location.pathname).toBe('/acme/conversations/srv%2F1'));
    expect(router.state.historyAction).toBe('REPLACE');
    expect(store.getState().history.conversations.ids).toEqual(['srv/1']);
    expect(seen.filter((r) => r.url.includes('query-executions'))).toEqual([]);
  });
});

describe('useSendMessage', () => {
  const wrapper = (store: ReturnType<typeof chatStore>) =>
    function Wrapper({ children }: { children: ReactNode }) {
      const [router] = useState(() =>
        createMemoryRouter([{ path: '*', element: children }], { initialEntries: ['/acme/apps/helper'] }),
      );
      return (
        <Provider store={store}>
          <RunningRequestsProvider>
            <RouterProvider router={router} />
          </RunningRequestsProvider>
        </Provider>
      );
    };

  it('waits for the assistant settings, so a workflow question goes to the gateway', async () => {
    const withRefresh = vi.fn(async () => new Response('', { status: 200 }));
    const hosts = { lumentrixApiHost: 'https://api.test', lumentrixWorkflowGatewayApiHost: 'https://gw.test' };
    const store = chatStore({ fetchWithRefresh: () => withRefresh, chatHosts: () => hosts });
    const settings = { llmAppId: 'a-1', organizationId: 'o-1', slug: 'helper' };
    store.dispatch(getLlmAppConfig.pending('s', settings));
    const { result } = renderHook(() => useSendMessage({ conversationEntityId: 'e-1' }), { wrapper: wrapper(store) });
    act(() => {
      result.current.send('Q');
    });
    await act(() => vi.advanceTimersByTimeAsync(100));
    expect(withRefresh).not.toHaveBeenCalled();
    act(() => {
      store.dispatch(getLlmAppConfig.fulfilled({ type: 'WORKFLOW' }, 's', settings));
    });
    await vi.waitFor(() =>
      expect(withRefresh).toHaveBeenCalledWith('https://gw.test/apps/a-1/query-executions', expect.anything()),
    );
  });

  it('stops an answer that a screen gone since has asked for', async () => {
    let signal: AbortSignal | undefined;
    const withRefresh = vi.fn(async (_: string, init?: RequestInit) => {
      signal = init?.signal ?? undefined;
      return new Response(new ReadableStream({ pull: () => new Promise(() => {}) }), { status: 200 });
    });
    const store = chatStore({ fetchWithRefresh: () => withRefresh, chatHosts: () => ({}) });
    store.dispatch(
      getLlmAppConfig.fulfilled({ type: 'CHAT_QUESTION_ANSWERING' }, 's', {
        llmAppId: 'a-1',
        organizationId: 'o-1',
        slug: 'helper',
      }),
    );
    const hook = {} as { current: ReturnType<typeof useSendMessage> };
    function Screen() {
      hook.current = useSendMessage({ conversationEntityId: 'c-1', conversationId: 'c-1' });
      return null;
    }
    const tree = (key: string) => (
      <Provider store={store}>
        <RunningRequestsProvider>
          <MemoryRouter initialEntries={['/acme/apps/helper']}>
            <Screen key={key} />
          </MemoryRouter>
        </RunningRequestsProvider>
      </Provider>
    );
    const view = render(tree('start page'));
    await act(() => hook.current.send('Q'));
    await vi.waitFor(() => expect(signal).toBeDefined());
    view.rerender(tree('conversation page'));
    const [question] = selectMessageIds(store.getState());
    act(() => hook.current.stopStream('c-1', question));
    expect(signal?.aborted).toBe(true);
  });

  it('switches the web search on when the assistant forces it', () => {
    const store = chatStore({});
    store.dispatch(
      getLlmAppConfig.fulfilled(
        { type: 'CHAT_QUESTION_ANSWERING', assistant_web_search: { enabled: true, force_search: true } },
        's',
        { llmAppId: 'a-1', organizationId: 'o-1', slug: 'helper' },
      ),
    );
    const { result } = renderHook(() => useWebSearchChoice(), { wrapper: wrapper(store) });
    expect(result.current.webSearchEnabled).toBe(true);
  });
});
