import '@testing-library/jest-dom/vitest';
import { fireEvent, render } from '@testing-library/react';
import { IntlProvider } from 'react-intl';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, it, vi } from 'vitest';
import { testStore } from '../test-utils/testServices';
import { addMessage, addStreamMessage, questionFailed } from '../../chat/historySlice';
import { buildLocale } from '../../i18n/appLocale';
import { MessageList } from './MessageList';

function renderList(language: 'en-US' | 'fr-FR', ids: string[], store = testStore(), { isDisabled = false } = {}) {
  const { locale, messages } = buildLocale(language);
  const onSend = vi.fn();
  const view = render(
    <Provider store={store}>
      <IntlProvider locale={locale} messages={messages}>
        <MemoryRouter>
          <MessageList messages={ids} onSend={onSend} isDisabled={isDisabled} />
        </MemoryRouter>
      </IntlProvider>
    </Provider>,
  );
  return { view, onSend, store };
}

describe('a question without a whole answer', () => {
  it.each([
    [
      'en-US',
      'refused',
      500,
      'No answer came: the platform refused the question (status 500).',
      'Send the question again',
    ],
    ['fr-FR', 'unreachable', undefined, 'Aucune réponse : la plateforme est injoignable.', 'Renvoyer la question'],
  ] as const)(
    '%s: says so under the question as an alert, and sends the same question again in its place',
    async (language, failure, status, text, retry) => {
      const store = testStore();
      store.dispatch(addMessage({ id: 'h-1', type: 'human', text: 'Où est la facture ?' }));
      store.dispatch(questionFailed({ id: 'h-1', failure, failureStatus: status }));
      const { view, onSend } = renderList(language, ['h-1'], store);
      const alert = await view.findByRole('alert');
      expect(alert).toHaveTextContent(text);
      expect(view.getByText('Où est la facture ?')).toBeInTheDocument();
      fireEvent.click(view.getByRole('button', { name: retry }));
      expect(onSend).toHaveBeenCalledWith('Où est la facture ?');
      // The failed one gives way to the one sent again.
      expect(store.getState().history.messages.entities['h-1']).toBeUndefined();
    },
  );

  it('keeps what arrived of a cut answer and sends its question again, keeping both', async () => {
    const store = testStore();
    store.dispatch(addMessage({ id: 'h-1', type: 'human', text: 'Résume la partie 73' }));
    store.dispatch(addStreamMessage({ id: 'q-1', type: 'bot', text: 'Partie 73Un pa', isTyping: true }));
    store.dispatch(addStreamMessage({ id: 'q-1', type: 'bot', text: '', isTyping: false, failure: 'interrupted' }));
    const { view, onSend } = renderList('en-US', ['h-1', 'q-1'], store);
    expect(await view.findByRole('alert')).toHaveTextContent('The answer was interrupted');
    expect(view.container).toHaveTextContent('Partie 73Un pa');
    fireEvent.click(view.getByRole('button', { name: 'Send the question again' }));
    expect(onSend).toHaveBeenCalledWith('Résume la partie 73');
    expect(Object.keys(store.getState().history.messages.entities)).toEqual(['h-1', 'q-1']);
  });

  it('sends nothing while the conversation is busy', async () => {
    const store = testStore();
    store.dispatch(addMessage({ id: 'h-1', type: 'human', text: 'Q' }));
    store.dispatch(questionFailed({ id: 'h-1', failure: 'unreachable' }));
    const { view, onSend } = renderList('en-US', ['h-1'], store, { isDisabled: true });
    fireEvent.click(await view.findByRole('button', { name: 'Send the question again' }));
    expect(onSend).not.toHaveBeenCalled();
    expect(store.getState().history.messages.entities['h-1']).toBeDefined();
  });
});
