import '@testing-library/jest-dom/vitest';
import { render, screen } from '@testing-library/react';
import type { ReactNode } from 'react';
import { IntlProvider } from 'react-intl';
import { describe, expect, it } from 'vitest';
import { buildLocale } from '../../i18n/appLocale';
import { NotFoundPage } from './NotFoundPage';
import { AppStatusView } from './AppStatusView';

const { locale, messages } = buildLocale('en-US');

describe('error pages', () => {
  it.each<[string, ReactNode, string]>([
    ['a failed connection', <AppStatusView status="error">chat</AppStatusView>, 'Impossible to connect'],
    ['a forbidden access', <AppStatusView status="forbidden">chat</AppStatusView>, 'Forbidden access'],
    ['an unknown address', <NotFoundPage />, messages['chatConfigs.error.title'] as string],
  ])('%s is the main landmark, its message an alert that has the focus', (_, page, said) => {
    render(
      <IntlProvider locale={locale} messages={messages}>
        {page}
      </IntlProvider>,
    );
    const alert = screen.getByRole('alert');
    expect(screen.getByRole('main')).toContainElement(alert);
    expect(alert).toHaveTextContent(said);
    expect(alert).toHaveFocus();
    expect(screen.getByRole('heading', { level: 1 })).not.toBeNull();
  });
});
