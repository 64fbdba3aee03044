import '@testing-library/jest-dom/vitest';
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { getLlmAppConfig } from '../../assistants/chatConfigsOperations';
import { ConversationPage, MultiAppMainPage, SingleAppMainPage } from './chatPages';
import { loadConversations, renderScreen, screenStore } from './test-utils/testScreen';
import { setUnauthenticated } from '../../store/authActions';
import { RunningRequestsProvider } from '../../chat/runningRequests';
import { useConversationSync } from '../../chat/useConversationSync';

// Every gap between a question and its answer's first piece: the conversation stays busy (the
// question shows, typing shows, the input sends nothing, Stop is offered and aborts the request).

// The pauses before a question leaves and before a piece of its answer shows run on a clock
// that keeps real time, and that a test moves past them at once.
beforeEach(() => void vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'], shouldAdvanceTime: true }));
afterEach(() => void vi.useRealTimers());

interface Exchange {
  signal?: AbortSignal;
  answer(response: Response): void;
}

/** A chat request that answers only when the test says so. */
function heldChat() {
  const exchanges: Exchange[] = [];
  const fetchWithRefresh = (_: string, init?: RequestInit) =>
    new Promise<Response>((resolve, reject) => {
      const signal = init?.signal ?? undefined;
      signal?.addEventListener('abort', () => reject(new DOMException('aborted', 'AbortError')));
      exchanges.push({ signal, answer: resolve });
    });
  return {
    exchanges,
    services: { fetchWithRefresh: () => fetchWithRefresh, chatHosts: () => ({ lumentrixApiHost: 'https://api.test' }) },
  };
}

/** An answer body whose frames the test writes. */
function openBody() {
  let controller!: ReadableStreamDefaultController<Uint8Array>;
  const body = new ReadableStream<Uint8Array>({ start: (c) => void (controller = c) });
  const encoder = new TextEncoder();
  return {
    response: new Response(body, { status: 200, headers: { 'x-tovra-conversation-id': 'srv-1' } }),
    write: (frame: object) => controller.enqueue(encoder.encode(`data: ${JSON.stringify(frame)}STOP\n\n`)),
    end: () => controller.close(),
  };
}

const input = () => screen.getByRole('textbox', { name: 'Message' });
const typing = () => screen.queryByLabelText('Support is typing...');
const stop = () => screen.queryByRole('button', { name: 'Stop' });

async function expectBusy(question: string) {
  // The message components load on first use.
  expect(await within(screen.getByRole('main')).findByText(question)).toBeInTheDocument();
  expect(typing()).toBeInTheDocument();
  expect(stop()).toBeInTheDocument();
  expect(screen.getByRole('button', { name: 'Send' })).toBeDisabled();
}

function expectIdle() {
  expect(typing()).toBeNull();
  expect(stop()).toBeNull();
}

/** What the assistant loader runs on every chat page: the move of a new conversation to its server id. */
function Sync() {
  useConversationSync();
  return null;
}

type Gap = 'settings loading' | 'no response headers' | 'headers, no frame yet';

const GAPS: Gap[] = ['settings loading', 'no response headers', 'headers, no frame yet'];

/** Sends "First question" from the start page and waits until the gap is reached. */
async function askInto(gap: Gap) {
  const chat = heldChat();
  const store = screenStore({ services: chat.services });
  loadConversations(store, []);
  const settings = { llmAppId: 'app-1', slug: 'support', organizationId: 'o-1' };
  if (gap === 'settings loading') store.dispatch(getLlmAppConfig.pending('s', settings));
  else store.dispatch(getLlmAppConfig.fulfilled({ type: 'CHAT_QUESTION_ANSWERING' }, 's', settings));
  const view = renderScreen(
    <RunningRequestsProvider>
      <MultiAppMainPage />
    </RunningRequestsProvider>,
    { store, path: '/acme/apps/support' },
  );
  await userEvent.type(input(), 'First question{Enter}');
  // The start page has moved on to the conversation's page.
  view.rerender(
    <RunningRequestsProvider>
      <ConversationPage />
      <Sync />
    </RunningRequestsProvider>,
  );
  const body = openBody();
  if (gap !== 'settings loading') await waitFor(() => expect(chat.exchanges).toHaveLength(1));
  if (gap === 'headers, no frame yet') await act(async () => chat.exchanges[0]!.answer(body.response));
  return { chat, store, body, settings };
}

describe('a question and its answer', () => {
  it.each(GAPS)('keep the conversation busy while %s, and Stop aborts the question', async (gap) => {
    const { chat } = await askInto(gap);
    await expectBusy('First question');
    // Enter in the busy field makes a new line, not a second question.
    fireEvent.change(input(), { target: { value: 'Second question' } });
    fireEvent.keyDown(input(), { key: 'Enter' });
    expect(chat.exchanges.length).toBeLessThanOrEqual(1);
    await userEvent.click(stop()!);
    await waitFor(expectIdle);
    expect(chat.exchanges.every((exchange) => exchange.signal?.aborted)).toBe(true);
    expect(screen.getByRole('textbox', { name: 'Message' })).toBeEnabled();
  });

  it('stays busy until the answer ends, then takes the next question in the same conversation', async () => {
    const { chat, body } = await askInto('headers, no frame yet');
    await expectBusy('First question');
    // A draft typed while the answer waits survives the move to the server's conversation id.
    fireEvent.change(input(), { target: { value: 'Second question' } });
    await act(async () => body.write({ queryId: 'q-1', chunk: 'Half' }));
    await screen.findByText('Half');
    await waitFor(() => expect(screen.getByTestId('location')).toHaveTextContent('/acme/conversations/srv-1'));
    expect(input()).toHaveValue('Second question');
    // The answer now shows its own progress: no typing line, Stop still offered.
    expect(typing()).toBeNull();
    expect(stop()).toBeInTheDocument();
    expect(screen.getByRole('button', { name: 'Send' })).toBeDisabled();
    await act(async () => body.end());
    await waitFor(expectIdle);
    await userEvent.type(input(), '{Enter}');
    await waitFor(() => expect(chat.exchanges).toHaveLength(2));
    await expectBusy('Second question');
  });

  it('shows a question sent while the settings load at once, and sends it once they arrive', async () => {
    const { chat, store, settings } = await askInto('settings loading');
    await expectBusy('First question');
    // Past the pause before a question leaves: one that did not wait for its settings is out.
    await act(() => vi.advanceTimersByTimeAsync(100));
    expect(chat.exchanges).toHaveLength(0);
    act(() => void store.dispatch(getLlmAppConfig.fulfilled({ type: 'CHAT_QUESTION_ANSWERING' }, 's', settings)));
    await waitFor(() => expect(chat.exchanges).toHaveLength(1));
    await expectBusy('First question');
  });
});

describe('the single-assistant page', () => {
  it('offers Stop while its question waits for the answer, and Stop aborts it', async () => {
    const chat = heldChat();
    const store = screenStore({ services: chat.services });
    store.dispatch(
      getLlmAppConfig.fulfilled({ type: 'CHAT_QUESTION_ANSWERING' }, 's', {
        llmAppId: 'app-1',
        slug: 'support',
        organizationId: 'o-1',
      }),
    );
    renderScreen(
      <RunningRequestsProvider>
        <SingleAppMainPage />
      </RunningRequestsProvider>,
      { store, path: '/acme/app/support' },
    );
    await userEvent.type(input(), 'Only question{Enter}');
    await waitFor(() => expect(chat.exchanges).toHaveLength(1));
    const body = openBody();
    await act(async () => chat.exchanges[0]!.answer(body.response));
    await expectBusy('Only question');
    await userEvent.click(stop()!);
    await waitFor(expectIdle);
    expect(chat.exchanges[0]!.signal?.aborted).toBe(true);
  });
});

describe('a sign-out during an answer', () => {
  it('aborts the question under way, and nothing of its answer comes back into the history', async () => {
    const { chat, store, body } = await askInto('headers, no frame yet');
    await act(async () => body.write({ queryId: 'q-1', chunk: 'Half' }));
    await screen.findByText('Half');
    act(() => void store.dispatch(setUnauthenticated()));
    await waitFor(() => expect(chat.exchanges[0]!.signal?.aborted).toBe(true));
    await act(async () => body.write({ queryId: 'q-1', chunk: ' more' }));
    // Past the pause before a piece of the answer shows.
    await act(() => vi.advanceTimersByTimeAsync(100));
    expect(store.getState().history.messages.ids).toEqual([]);
  });
});
