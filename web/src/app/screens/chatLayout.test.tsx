import '@testing-library/jest-dom/vitest';
import { act, fireEvent, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { lazy, useState } from 'react';
import { useNavigate } from 'react-router-dom';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { setSidePanel } from '../../store/mainSlice';
import { getOrganizationChatConfig } from '../../assistants/chatConfigsOperations';
import { ChatLayout, type ChatLayoutProps } from './ChatLayout';
import { SidePanelHost } from './SidePanelHost';
import { renderScreen, screenStore } from './test-utils/testScreen';

vi.mock('./sidePanels', () => ({
  SIDE_PANELS: {
    documents: lazy(async () => ({
      default: ({ conversationId }: { conversationId?: string }) => <aside>documents of {conversationId}</aside>,
    })),
  },
}));

const innerWidth = window.innerWidth;
afterEach(() => {
  window.innerWidth = innerWidth;
});

function resizeTo(width: number) {
  window.innerWidth = width;
  act(() => void window.dispatchEvent(new Event('resize')));
}

function Layout(props: Partial<ChatLayoutProps>) {
  const [webSearchEnabled, setWebSearchEnabled] = useState(false);
  return (
    <ChatLayout
      messages={[]}
      conversationId="conv-1"
      interactive
      webSearchEnabled={webSearchEnabled}
      setWebSearchEnabled={setWebSearchEnabled}
      {...props}
    />
  );
}

function storeWithPanel() {
  const store = screenStore();
  store.dispatch(setSidePanel({ type: 'documents', opened: true }));
  return store;
}

const panels = () => document.querySelectorAll('.tvq-splitter__panel');

describe('side panel', () => {
  it.each([
    [991, false],
    [992, true],
  ])(
    'at %i pixels with the panel open, the chat shows: %s, and the page keeps one main heading',
    async (width, chatShown) => {
      window.innerWidth = width;
      renderScreen(<Layout />, { store: storeWithPanel() });
      expect(await screen.findByText('documents of conv-1')).toBeInTheDocument();
      expect(document.querySelector('.tvq-chat-page') !== null).toBe(chatShown);
      expect(panels()).toHaveLength(chatShown ? 2 : 1);
      expect(screen.getAllByRole('heading', { level: 1 })).toHaveLength(1);
    },
  );

  it('a closed panel leaves the chat alone in the splitter', () => {
    window.innerWidth = 800;
    renderScreen(<Layout />);
    expect(panels()).toHaveLength(1);
    expect(document.querySelector('.tvq-chat-page')).not.toBeNull();
  });

  it('stays open when the window narrows and the chat gives way', async () => {
    window.innerWidth = 1200;
    const { store } = renderScreen(<Layout />, { store: storeWithPanel() });
    await screen.findByText('documents of conv-1');
    resizeTo(900);
    await act(async () => {});
    expect(store.getState().main.sidePanel).toEqual({ type: 'documents', opened: true });
    expect(document.querySelector('.tvq-chat-page')).toBeNull();
    expect(screen.getByText('documents of conv-1')).toBeInTheDocument();
  });
});

describe('SidePanelHost', () => {
  function Host() {
    const navigate = useNavigate();
    const [shown, setShown] = useState(true);
    return (
      <>
        {shown && <SidePanelHost />}
        <button onClick={() => navigate('/acme/apps/other')}>go</button>
        <button onClick={() => setShown(false)}>hide</button>
      </>
    );
  }

  it('closes the panel when the path changes while it is shown', async () => {
    const { store } = renderScreen(<Host />, { store: storeWithPanel() });
    await act(async () => {});
    expect(store.getState().main.sidePanel.opened).toBe(true);
    fireEvent.click(screen.getByText('go'));
    expect(store.getState().main.sidePanel).toEqual({ type: null, opened: false });
  });

  it('closes the panel when it goes away', async () => {
    const { store } = renderScreen(<Host />, { store: storeWithPanel() });
    fireEvent.click(screen.getByText('hide'));
    await act(async () => {});
    expect(store.getState().main.sidePanel).toEqual({ type: null, opened: false });
  });
});

describe('start layout', () => {
  const content = () => document.querySelector('.tvq-chat-content')!;

  it('holds from mount on a start page until the first send, and never comes back', async () => {
    const onSendMessage = vi.fn();
    const { rerender } = renderScreen(<Layout startPage onSendMessage={onSendMessage} />);
    expect(content()).toHaveClass('lmk-main__chat-content--top');
    await userEvent.type(screen.getByRole('textbox', { name: 'Message' }), 'Hello{Enter}');
    expect(onSendMessage).toHaveBeenCalledWith('Hello');
    expect(content()).not.toHaveClass('lmk-main__chat-content--top');
    rerender(<Layout startPage onSendMessage={onSendMessage} />);
    expect(content()).not.toHaveClass('lmk-main__chat-content--top');
  });

  it('is not set on a page that is no start page', () => {
    renderScreen(<Layout />);
    expect(content()).not.toHaveClass('lmk-main__chat-content--top');
  });
});

it('without interaction there is no footer', () => {
  renderScreen(<Layout interactive={false} />);
  expect(screen.queryByRole('textbox', { name: 'Message' })).toBeNull();
});

it('a configuration error replaces the whole chat area, as an alert that has the focus', () => {
  const store = storeWithPanel();
  const options = {
    notifications: { rejected: { CONFIG_NOT_FOUND: { side: true, title: 'No configuration found.' } } },
  };
  store.dispatch(
    getOrganizationChatConfig.rejected(
      null,
      'r',
      { organizationId: 'o-1', options },
      { errorCode: 'CONFIG_NOT_FOUND' },
    ),
  );
  renderScreen(<Layout />, { store });
  expect(screen.getByRole('alert')).toHaveTextContent('No configuration found.');
  expect(screen.getByRole('alert')).toHaveFocus();
  expect(document.querySelector('.tvq-splitter')).toBeNull();
});
