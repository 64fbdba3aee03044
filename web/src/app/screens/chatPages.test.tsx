import '@testing-library/jest-dom/vitest';
import { act, screen, waitFor, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { ReactNode } from 'react';
import { Route, Routes } from 'react-router-dom';
import { describe, expect, it, vi } from 'vitest';
import { getConversationMessages } from '../../chat/historyOperations';
import { addMessage, addStreamMessage, selectConversations } from '../../chat/historySlice';
import { ConversationPage, MultiAppMainPage, NavigationLayout, SingleAppMainPage } from './chatPages';
import { listItem, loadConversations, renderScreen, screenStore } from './test-utils/testScreen';

/** `page` under the header and navigation of the pages that have them, as the route table puts it. */
const withNavigation = (page: ReactNode) => (
  <Routes>
    <Route element={<NavigationLayout />}>
      <Route path="*" element={page} />
    </Route>
  </Routes>
);

const listRenders = vi.hoisted(() => ({ count: 0 }));

vi.mock('../messages/MessageList', async (original) => {
  const real = await original<typeof import('../messages/MessageList')>();
  return {
    ...real,
    // A message id "broken" makes the list fail while rendering.
    MessageList: (props: Parameters<typeof real.MessageList>[0]) => {
      listRenders.count += 1;
      if (props.messages.includes('broken')) throw new Error('render failed');
      return <real.MessageList {...props} />;
    },
  };
});

describe('MultiAppMainPage', () => {
  it('names the new conversation, its address and the question with the one key of the send', async () => {
    const { store } = renderScreen(<MultiAppMainPage />, { path: '/acme/apps/documents' });
    await userEvent.type(screen.getByRole('textbox', { name: 'Message' }), 'First question{Enter}');
    const [conversation] = selectConversations(store.getState());
    expect(conversation).toMatchObject({
      llmAppId: 'app-2',
      llmAppTitle: 'Documents',
      interactive: true,
      loaded: false,
      inUse: true,
      webSearch: false,
    });
    expect(conversation.id).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/);
    expect(Date.parse(conversation.modifiedAt)).not.toBeNaN();
    expect(screen.getByTestId('location')).toHaveTextContent(`/acme/conversations/${conversation.id}`);
    await waitFor(() => expect(Object.values(store.getState().history.messages.entities)).toHaveLength(1));
    const [question] = Object.values(store.getState().history.messages.entities);
    expect(question).toMatchObject({ type: 'human', text: 'First question', conversationEntityId: conversation.id });
    expect(question!.conversationId).toBeUndefined();
    expect(selectConversations(store.getState())[0]).toMatchObject({
      messages: [question!.id],
      firstMessage: 'First question',
    });
  });

  it('shows the navigation and the start page in the main region', () => {
    renderScreen(withNavigation(<MultiAppMainPage />));
    expect(screen.getByRole('navigation', { name: 'Chat history' })).toBeInTheDocument();
    const main = screen.getByRole('main');
    expect(main).toHaveAttribute('id', 'multi-apps-main');
    expect(main).toHaveClass('tvq-main');
    expect(within(main).getByRole('heading', { level: 1 })).toHaveTextContent('Support');
  });
});

describe('ConversationPage', () => {
  it('shows the skeleton while the past messages load, then the conversation', async () => {
    const store = screenStore();
    loadConversations(store, [listItem('c-1')]);
    renderScreen(<ConversationPage />, { store, path: '/acme/conversations/c-1' });
    const arg = { conversationId: 'c-1', organizationId: 'o-1' };
    act(() => void store.dispatch(getConversationMessages.pending('r', arg)));
    expect(document.querySelectorAll('.tvq-chat-message__skeleton')).toHaveLength(1);
    expect(screen.queryByRole('textbox', { name: 'Message' })).toBeNull();
    const executions = [
      {
        id: 'q-1',
        query: 'Where?',
        reply: 'Here.',
        llm_app_id: 'app-1',
        conversation_id: 'c-1',
        created_at: '2026-12-01T10:00:00Z',
      },
    ];
    act(() => void store.dispatch(getConversationMessages.fulfilled(executions, 'r', arg)));
    // The skeleton stays until the messages show.
    expect(await screen.findByText('Where?')).toBeInTheDocument();
    expect(document.querySelector('.tvq-chat-message__skeleton')).toBeNull();
    expect(screen.getByText('Here.')).toBeInTheDocument();
    expect(screen.getByRole('textbox', { name: 'Message' })).toBeInTheDocument();
  });

  it('an unknown conversation shows the first assistant heading, no messages and no input', () => {
    renderScreen(<ConversationPage />, { path: '/acme/conversations/nowhere' });
    const main = screen.getByRole('main');
    expect(within(main).getByRole('heading', { level: 1 })).toHaveTextContent('Support');
    expect(main.querySelectorAll('.tvq-chat-message')).toHaveLength(0);
    expect(within(main).queryByRole('textbox')).toBeNull();
  });

  it('a rendering failure in the main region leaves header and navigation usable', async () => {
    const errors = vi.spyOn(console, 'error').mockImplementation(() => {});
    const store = screenStore();
    loadConversations(store, [listItem('c-1')]);
    store.dispatch(
      addMessage({ id: 'broken', type: 'human', text: 'x', conversationEntityId: 'c-1', conversationId: 'c-1' }),
    );
    renderScreen(withNavigation(<ConversationPage />), { store, path: '/acme/conversations/c-1' });
    expect(await within(screen.getByRole('main')).findByText('Oops ! An error has occurred.')).toBeInTheDocument();
    expect(screen.getByRole('banner')).toBeInTheDocument();
    expect(within(screen.getByRole('navigation', { name: 'Chat history' })).getAllByRole('link')).toHaveLength(4);
    errors.mockRestore();
  });
});

describe('SingleAppMainPage', () => {
  it('has its own header with the assistant title and Beta tag, no navigation and no profile menu', () => {
    renderScreen(<SingleAppMainPage />, { path: '/acme/app/documents' });
    const header = screen.getByRole('banner');
    expect(header.querySelector('.tvq-header__prefix')).toHaveTextContent('');
    expect(header.querySelector('.tvq-header__suffix')).toHaveTextContent('DocumentsBeta');
    expect(screen.queryByRole('navigation')).toBeNull();
    expect(screen.queryByRole('button', { name: 'Profile' })).toBeNull();
    expect(screen.getByRole('main')).toHaveAttribute('id', 'single-app-main');
  });

  it('keeps the welcome and starters above every message of the store', async () => {
    const store = screenStore({
      assistants: [
        {
          slug: 'support',
          title: 'Support',
          llm_app_id: 'app-1',
          welcome_message: 'Welcome!',
          starters: [{ title: 'Start', prompt: 'p' }],
        } as never,
      ],
    });
    store.dispatch(addMessage({ id: 'm-1', type: 'human', text: 'One', conversationId: 'srv-1' }));
    store.dispatch(addMessage({ id: 'm-2', type: 'human', text: 'Two', conversationId: 'srv-1' }));
    renderScreen(<SingleAppMainPage />, { store, path: '/acme/app/support' });
    await screen.findByText('Two');
    const texts = [...screen.getByRole('main').querySelectorAll('.tvq-chat-message, .lmk-starters__button')].map(
      (e) => e.textContent,
    );
    expect(texts.findIndex((t) => t?.includes('Welcome!'))).toBe(0);
    expect(texts.findIndex((t) => t?.includes('Start'))).toBeLessThan(texts.findIndex((t) => t?.includes('One')));
    expect(texts.findIndex((t) => t?.includes('One'))).toBeLessThan(texts.findIndex((t) => t?.includes('Two')));
  });
});

describe('a read of a streamed answer', () => {
  const read = (text: string) =>
    addStreamMessage({
      type: 'bot',
      id: 'a-1',
      text,
      isTyping: true,
      conversationId: 'c-1',
      conversationEntityId: 'c-1',
      llmAppId: 'app-1',
    });

  it.each([
    ['the conversation page', () => <ConversationPage />, '/acme/conversations/c-1'],
    ['the single-assistant page', () => <SingleAppMainPage />, '/acme/app/support'],
  ])('shows in its answer without rendering %s again', async (_, page, path) => {
    const store = screenStore();
    loadConversations(store, [listItem('c-1')]);
    act(
      () =>
        void store.dispatch(
          getConversationMessages.fulfilled([], 'r', { conversationId: 'c-1', organizationId: 'o-1' }),
        ),
    );
    store.dispatch(read('First'));
    renderScreen(page(), { store, path });
    await screen.findByText('First');
    const before = listRenders.count;
    act(() => void store.dispatch(read(' words')));
    expect(await screen.findByText('First words')).toBeInTheDocument();
    expect(listRenders.count).toBe(before);
    // The end changes what the page shows: the input is enabled again.
    act(
      () =>
        void store.dispatch(
          addStreamMessage({
            type: 'bot',
            id: 'a-1',
            text: '',
            isTyping: false,
            conversationId: 'c-1',
            conversationEntityId: 'c-1',
            llmAppId: 'app-1',
          }),
        ),
    );
    expect(listRenders.count).toBeGreaterThan(before);
    expect(screen.getByRole('textbox', { name: 'Message' })).toBeEnabled();
  });
});
