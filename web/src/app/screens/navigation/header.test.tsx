import '@testing-library/jest-dom/vitest';
import '../../../design-system/test-utils/animations';
import '../../../design-system/test-utils/resizeObserver';
import { fireEvent, screen, within } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { logout } from '../../../auth/sessionOperations';
import { getOrganization } from '../../../user/userContextOperations';
import { setChannel, setSelectedOrganization } from '../../../user/userContextSlice';
import { renderScreen, screenStore } from '../test-utils/testScreen';
import { AppHeader } from './AppHeader';
import { AppNavigation } from './AppNavigation';
import { ProfileMenu } from './ProfileMenu';

// Sign-out leaves the page; here it only notes its argument. The slice still sees its actions.
vi.mock('../../../auth/sessionOperations', async (original) => {
  const real = await original<typeof import('../../../auth/sessionOperations')>();
  const { pending, fulfilled, rejected } = real.logout;
  return {
    ...real,
    logout: Object.assign(
      vi.fn(() => async () => undefined),
      { pending, fulfilled, rejected },
    ),
  };
});

afterEach(() => vi.mocked(logout).mockClear());

const ZED = { id: 'o-2', slug: 'zed lab', name: 'Zed Lab', keycloakIdpAlias: 'zed-idp' };

describe('AppHeader', () => {
  it('shows the burger that opens the navigation, the name and the skip link to the main region', () => {
    renderScreen(<AppNavigation />);
    const header = screen.getByRole('banner');
    const navigation = screen.getByRole('navigation', { name: 'Chat history' });
    expect(navigation).toHaveClass('tvq-side-nav--closed');
    fireEvent.click(within(header).getByTitle('Open menu'));
    expect(within(header).getByTitle('Close menu')).toBeInTheDocument();
    expect(navigation).not.toHaveClass('tvq-side-nav--closed');
    expect(header.querySelector('.tvq-header__prefix')).toHaveTextContent('Tovra');
    expect(header.querySelector('.tvq-header__suffix')).toHaveTextContent('Lumentrix');
    expect(within(header).getByText('Go to content')).toHaveAttribute('href', '#multi-apps-main');
  });

  it.each([
    ['the address names one of them', '/zed%20lab/apps', 'o-2'],
    ['the address names none of them', '/nowhere/apps', 'o-1'],
    ['the address names no organization', '/', 'o-1'],
  ])('selects the organization of the address when %s', (_, path, selected) => {
    const store = screenStore({ organizations: [ZED] });
    store.dispatch(setSelectedOrganization(store.getState().auth.organizations.find((o) => o.id === 'o-1')!));
    renderScreen(<AppHeader />, { store, path });
    expect(store.getState().userContext.selectedOrganization?.id).toBe(selected);
  });

  it('a choice in the switcher selects the organization and goes to its assistants', async () => {
    const store = screenStore({ organizations: [ZED] });
    renderScreen(<AppHeader />, { store, path: '/acme/apps/support' });
    await userEvent.click(screen.getAllByRole('button', { name: 'Switch organization' })[0]);
    const dialog = await screen.findByRole('dialog');
    await userEvent.click(within(dialog).getByRole('combobox', { name: 'Select an organization' }));
    await userEvent.click(await screen.findByRole('option', { name: 'Zed Lab' }));
    await userEvent.click(within(dialog).getByRole('button', { name: 'OK' }));
    expect(screen.getByTestId('location')).toHaveTextContent('/zed%20lab/apps');
    expect(store.getState().userContext.selectedOrganization?.id).toBe('o-2');
  });
});

describe('ProfileMenu', () => {
  it('shows the e-mail as text and signs out with the channel and the address organization alias', async () => {
    const store = screenStore();
    store.dispatch(setChannel());
    store.dispatch(getOrganization.fulfilled(ZED, 'test', { organizationSlug: ZED.slug }));
    renderScreen(<ProfileMenu />, { store });
    const button = screen.getByRole('button', { name: 'Profile' });
    expect(button).toHaveClass('tvq-btn--icon');
    await userEvent.click(button);
    const email = await screen.findByText('user@example.test');
    expect(email.tagName).toBe('SPAN');
    expect(email).toHaveClass('tvq-font-semibold', 'tvq-text-sm', 'tvq-ellipsis');
    expect(email).toHaveAttribute('title', 'user@example.test');
    // The button's tooltip would cover the open menu.
    expect(button.closest('.tvq-tooltip__container')).toHaveClass('lmk-main__profile-button--open');
    await userEvent.click(screen.getByRole('button', { name: 'Logout' }));
    expect(logout).toHaveBeenCalledWith({ channelType: 'WEB', idpAlias: 'zed-idp' });
  });
});
