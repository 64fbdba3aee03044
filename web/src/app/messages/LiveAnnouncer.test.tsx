import '@testing-library/jest-dom/vitest';
import { act, waitFor } from '@testing-library/react';
import { describe, expect, it } from 'vitest';
import { addStreamMessage } from '../../chat/historySlice';
import { renderScreen } from '../screens/test-utils/testScreen';
import { MessageList } from './MessageList';
import { readableText } from './spokenText';

const ANSWER = 'a-1';
const piece = (text: string, isTyping = true) =>
  addStreamMessage({ type: 'bot', id: ANSWER, text, isTyping, queryExecutionId: 'q-1' });

describe('live region', () => {
  it('tells a streamed answer as shown, one complete sentence or block at a time, each once', async () => {
    const view = renderScreen(<MessageList messages={[ANSWER]} onSend={() => {}} />, { path: '/acme/apps/support' });
    const region = () => view.container.querySelector('[aria-live="polite"][aria-atomic="false"]');
    const heard: string[] = [];
    const stream = async (text: string, isTyping = true) => {
      act(() => {
        view.store.dispatch(piece(text, isTyping));
      });
      await waitFor(() => expect(view.container.querySelector(`[data-answer-id="${ANSWER}"]`)).not.toBeNull());
      heard.push(region()?.textContent ?? '');
    };

    act(() => {
      view.store.dispatch(piece(''));
    });
    expect(region()).toHaveTextContent('Support is typing');

    await stream('**Bonjour**. Selon la page [4] il');
    await waitFor(() => expect(region()).toHaveTextContent(/^Support says: Bonjour\.$/));
    await stream(' faut un badge [2].\n\n- Étape');
    await waitFor(() => expect(region()).toHaveTextContent(/^Selon la page 1 il faut un badge 2\.$/));
    await stream(' une\n- Étape deux', false);
    await waitFor(() => expect(region()).toHaveTextContent(/^Étape une Étape deux$/));

    // The answer is not told again at its end, and no markup or marker is ever heard.
    for (const text of heard) expect(text).not.toMatch(/[<>*[\]]|SourcesCitationButton|source-number/);
    expect(region()).not.toHaveTextContent('Bonjour');
  });

  it('reads blocks as lines and leaves hidden parts out', () => {
    const root = document.createElement('div');
    root.innerHTML =
      '<p>Voir<button>1</button>, puis <button>2</button>.</p><ul><li>un</li><li>deux<span aria-hidden="true">icône</span></li></ul><table><tr><td>a</td><td>b</td></tr></table>';
    expect(readableText(root)).toBe('Voir 1, puis 2.\nun\ndeux\na\nb');
  });
});
