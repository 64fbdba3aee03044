import '@testing-library/jest-dom/vitest';
import '../../test-utils/resizeObserver';
import { render, screen } from '@testing-library/react';
import userEvent from '@testing-library/user-event';
import type { ReactNode } from 'react';
import { ChatSideNav } from '../chat/ChatSideNav';
import {
  BurgerMenuButton,
  Header,
  HeaderMenu,
  HeaderMenuButton,
  HeaderMenuItems,
  HeaderOverlay,
  SkipToContent,
} from './Header';
import { SideNavExpansionProvider } from './SideNavExpansion';

/** A header with its burger button, the overlay and a side navigation holding `links`. */
const renderShell = (links?: ReactNode) =>
  render(
    <SideNavExpansionProvider>
      <Header>
        <BurgerMenuButton burgerMenuIconTitle="Open menu" closeIconTitle="Close menu" />
      </Header>
      <HeaderOverlay />
      <ChatSideNav aria-label="Conversations">{links}</ChatSideNav>
    </SideNavExpansionProvider>,
  );

describe('application shell', () => {
  it('the burger button opens and closes the side navigation and the header overlay', async () => {
    const user = userEvent.setup();
    const { container } = renderShell();
    const nav = screen.getByRole('navigation', { name: 'Conversations' });
    const overlay = container.querySelector('.tvq-header__overlay')!;
    const button = screen.getByRole('button');
    expect(button).toHaveClass('tvq-header__burger-menu-btn', 'tvq-btn--ghost', 'tvq-btn--icon');
    expect(button).toHaveAttribute('type', 'button');

    expect(button).toHaveAttribute('title', 'Open menu');
    expect(button).toHaveAttribute('aria-expanded', 'false');
    expect(nav).toHaveClass('tvq-side-nav', 'tvq-chat-side-nav', 'tvq-header-side-nav', 'tvq-side-nav--closed');
    expect(overlay).not.toHaveClass('tvq-overlay--open');

    await user.click(button);
    expect(button).toHaveAttribute('title', 'Close menu');
    expect(button).toHaveAttribute('aria-expanded', 'true');
    expect(nav).not.toHaveClass('tvq-side-nav--closed');
    expect(overlay).toHaveClass('tvq-overlay', 'tvq-overlay--open');
    expect(button.querySelector('svg')).toHaveClass('tvq-icon');

    await user.click(button);
    expect(button).toHaveAttribute('title', 'Open menu');
    expect(button).toHaveAttribute('aria-expanded', 'false');
    expect(nav).toHaveClass('tvq-side-nav--closed');
    expect(overlay).not.toHaveClass('tvq-overlay--open');
  });

  it('Escape, a click on the overlay and a chosen link close the open navigation', async () => {
    const user = userEvent.setup();
    const { container } = renderShell(<a href="#one">One</a>);
    const nav = screen.getByRole('navigation', { name: 'Conversations' });
    const button = screen.getByRole('button', { name: 'Open menu' });

    await user.click(button);
    screen.getByRole('link', { name: 'One' }).focus();
    await user.keyboard('{Escape}');
    expect(nav).toHaveClass('tvq-side-nav--closed');
    expect(button).toHaveFocus();

    await user.click(button);
    await user.click(container.querySelector('.tvq-header__overlay')!);
    expect(nav).toHaveClass('tvq-side-nav--closed');

    await user.click(button);
    await user.click(screen.getByRole('link', { name: 'One' }));
    expect(nav).toHaveClass('tvq-side-nav--closed');
  });

  it('a header menu tells its button whether it is open', async () => {
    const user = userEvent.setup();
    render(
      <HeaderMenu>
        <HeaderMenuButton hasIconOnly aria-label="Account" />
        <HeaderMenuItems>
          <a href="#x">Profile</a>
        </HeaderMenuItems>
      </HeaderMenu>,
    );
    const button = screen.getByRole('button', { name: 'Account' });
    expect(button).toHaveClass('tvq-btn', 'tvq-header__action', 'tvq-btn--ghost', 'tvq-btn--lg', 'tvq-btn--icon');
    expect(button).not.toHaveClass('tvq-header__menu__btn--active');
    await user.click(button);
    expect(button).toHaveClass('tvq-header__menu__btn--active');
    expect(screen.getByText('Profile').parentElement).toHaveClass('tvq-header__menu__items');
  });

  it('the skip link is a visually hidden link', () => {
    render(<SkipToContent href="#main">Go to content</SkipToContent>);
    expect(screen.getByRole('link', { name: 'Go to content' })).toHaveClass(
      'tvq-visually-hidden',
      'tvq-skip-to-content',
    );
  });
});
