import '@testing-library/jest-dom/vitest';
import '../design-system/test-utils/resizeObserver';
import '../design-system/test-utils/animations';
import { render, screen, waitFor } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { IntlProvider } from 'react-intl';
import { describe, expect, it, vi } from 'vitest';
import { buildLocale } from '../i18n/appLocale';
import type { Organization } from '../shared/records/organization';
import { OrganizationSwitcher } from './OrganizationSwitcher';

const { locale, messages } = buildLocale('en-US');

const DEMO = { id: 'o-1', slug: 'tovra-demo', name: 'Tovra Demo' };
const SUD = { id: 'o-2', slug: 'atelier-sud', name: 'Atelier Sud' };
const MARKUP = { id: 'o-3', slug: 'markup', name: '<img src=x onerror=alert(1)>Zeta' };

function renderSwitcher(organizations: Organization[], onChange = vi.fn()) {
  render(
    <IntlProvider locale={locale} messages={messages}>
      <OrganizationSwitcher organizations={organizations} selectedOrganization={DEMO} onChange={onChange} />
    </IntlProvider>,
  );
  return onChange;
}

describe('OrganizationSwitcher', () => {
  it('renders nothing for a single organization', () => {
    renderSwitcher([DEMO]);
    expect(screen.queryByRole('button')).toBeNull();
  });

  it('narrows the list ignoring case, and OK hands over the choice and closes the drawer', async () => {
    const user = userEvent.setup();
    const onChange = renderSwitcher([SUD, DEMO, MARKUP]);
    expect(document.querySelector('#organizationName')).toHaveTextContent('Switch organization');
    await user.click(document.querySelector('#organizationName button')!);
    const dialog = await screen.findByRole('dialog', { name: 'Switch organization' });
    const input = screen.getByRole('combobox', { name: 'Select an organization' });
    await user.clear(input);
    await user.type(input, 'SUD');
    expect(screen.getAllByRole('option').map((option) => option.textContent?.trim())).toEqual(['Atelier Sud']);
    await user.click(screen.getByRole('option', { name: 'Atelier Sud' }));
    expect(onChange).not.toHaveBeenCalled();
    await user.click(screen.getByRole('button', { name: 'OK' }));
    expect(onChange).toHaveBeenCalledExactlyOnceWith(SUD);
    await waitFor(() => expect(dialog).not.toBeInTheDocument());
  });

  it('closing the drawer hands over nothing; a name with markup shows as text', async () => {
    const user = userEvent.setup();
    const onChange = renderSwitcher([DEMO, MARKUP]);
    await user.click(document.querySelector('button#organizationIcon')!);
    const input = await screen.findByRole('combobox', { name: 'Select an organization' });
    await user.clear(input);
    await user.type(input, 'zeta');
    await user.click(screen.getByRole('option', { name: MARKUP.name }));
    expect(document.querySelector('img[src="x"]')).toBeNull();
    await user.click(screen.getByRole('button', { name: 'Close window' }));
    await waitFor(() => expect(screen.queryByRole('dialog')).toBeNull());
    expect(onChange).not.toHaveBeenCalled();
  });
});
