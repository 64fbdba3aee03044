import '@testing-library/jest-dom/vitest';
import { act, render, screen } from '@testing-library/react';
import { IntlProvider } from 'react-intl';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, it } from 'vitest';
import { testStore } from './test-utils/testServices';
import { addStreamMessage } from '../chat/historySlice';
import { buildLocale } from '../i18n/appLocale';
import { SourcesCitationButton } from '../sources/SourcesCitationButton';

const { locale, messages } = buildLocale('en-US');

describe('SourcesCitationButton', () => {
  it('is disabled while its answer is received and enabled once it ends', () => {
    const store = testStore();
    store.dispatch(addStreamMessage({ type: 'bot', id: 'q-1', text: 'See [1]', isTyping: true }));
    render(
      <Provider store={store}>
        <IntlProvider locale={locale} messages={messages}>
          <MemoryRouter>
            <SourcesCitationButton messageId="q-1" sourceNumber="1" sourcePosition="1" />
          </MemoryRouter>
        </IntlProvider>
      </Provider>,
    );
    const button = screen.getByRole('button', { name: /1/ });
    expect(button).toBeDisabled();
    act(() => {
      store.dispatch(addStreamMessage({ type: 'bot', id: 'q-1', text: ' more', isTyping: true }));
    });
    expect(button).toBeDisabled();
    act(() => {
      store.dispatch(addStreamMessage({ type: 'bot', id: 'q-1', text: '', isTyping: false }));
    });
    expect(button).toBeEnabled();
  });
});
