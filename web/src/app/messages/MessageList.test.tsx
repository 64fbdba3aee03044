import '@testing-library/jest-dom/vitest';
import { act, render } from '@testing-library/react';
import { IntlProvider } from 'react-intl';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, it, vi } from 'vitest';
import { testStore } from '../test-utils/testServices';
import { addStreamMessage } from '../../chat/historySlice';
import { buildLocale } from '../../i18n/appLocale';
import { MessageList } from './MessageList';

const renders = vi.hoisted(() => new Map<string, number>());
vi.mock('./BotMessage', () => ({
  BotMessage: ({ message }: { message: { id: string; text: string } }) => {
    renders.set(message.id, (renders.get(message.id) ?? 0) + 1);
    return <p>{message.text}</p>;
  },
}));

const { locale, messages } = buildLocale('en-US');

describe('MessageList', () => {
  it('renders only the message that a stream update changes', async () => {
    const store = testStore();
    const update = (id: string, text: string) => addStreamMessage({ type: 'bot', id, text, isTyping: true });
    store.dispatch(update('q-1', 'first'));
    store.dispatch(update('q-2', 'second'));
    const ids = ['q-1', 'q-2'];
    const view = render(
      <Provider store={store}>
        <IntlProvider locale={locale} messages={messages}>
          <MemoryRouter>
            <MessageList messages={ids} onSend={() => {}} />
          </MemoryRouter>
        </IntlProvider>
      </Provider>,
    );
    // The messages' components load with the first message.
    await view.findByText('second');
    const before = new Map(renders);
    act(() => {
      store.dispatch(update('q-2', ' more'));
    });
    expect(view.container).toHaveTextContent('second more');
    expect(renders.get('q-1')).toBe(before.get('q-1'));
    expect(renders.get('q-2')).toBe((before.get('q-2') ?? 0) + 1);
  });

  it('renders no finished message again when a question starts, is answered and ends', async () => {
    const store = testStore();
    const update = (id: string, text: string, isTyping = false) =>
      addStreamMessage({ type: 'bot', id, text, isTyping });
    store.dispatch(update('a-1', 'first answer'));
    const list = (ids: string[], isDisabled: boolean) => (
      <Provider store={store}>
        <IntlProvider locale={locale} messages={messages}>
          <MemoryRouter>
            <MessageList messages={ids} isDisabled={isDisabled} onSend={() => {}} />
          </MemoryRouter>
        </IntlProvider>
      </Provider>
    );
    const view = render(list(['a-1'], false));
    await view.findByText('first answer');
    const before = renders.get('a-1');
    // The question goes out, its answer streams in and ends.
    view.rerender(list(['a-1'], true));
    act(() => {
      store.dispatch(update('a-2', 'second', true));
    });
    view.rerender(list(['a-1', 'a-2'], true));
    act(() => {
      store.dispatch(update('a-2', ' answer'));
    });
    view.rerender(list(['a-1', 'a-2'], false));
    expect(view.container).toHaveTextContent('second answer');
    // Only its place in the list changed once, when it stopped being the last.
    expect(renders.get('a-1')).toBe((before ?? 0) + 1);
  });
});
