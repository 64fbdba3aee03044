import '@testing-library/jest-dom/vitest';
import { render, screen } from '@testing-library/react';
import { ChatMessageContent } from './ChatMessage';
import { ConversationEntryText, SideNavGroup, SideNavItem } from './ChatSideNav';
import { LiveRegion, TypingIndicator } from './Live';
import { ChatMessages } from './ChatPage';

describe('chat parts', () => {
  it('a message content begins with the hidden author text', () => {
    const { container } = render(
      <ChatMessageContent kind="bot" assistiveText="Assistant said:">
        <p>Hello</p>
      </ChatMessageContent>,
    );
    const content = container.firstElementChild!;
    expect(content).toHaveClass('tvq-chat-message__content', 'tvq-chat-message__content--bot');
    expect(content.firstElementChild).toHaveClass('tvq-visually-hidden');
    expect(content.firstElementChild).toHaveTextContent('Assistant said:');
    expect(content).toHaveTextContent('Assistant said:Hello');
  });

  it('the typing indicator has three dots in a polite live region', () => {
    const { container } = render(<TypingIndicator />);
    const indicator = container.firstElementChild!;
    expect(indicator).toHaveClass('tvq-typing-indicator');
    expect(indicator).toHaveAttribute('aria-live', 'polite');
    expect(indicator.querySelectorAll(':scope > span')).toHaveLength(3);
  });

  it('the live region is hidden, polite and not atomic', () => {
    render(<LiveRegion>New answer</LiveRegion>);
    const region = screen.getByText('New answer');
    expect(region).toHaveClass('tvq-visually-hidden');
    expect(region).toHaveAttribute('aria-live', 'polite');
    expect(region).toHaveAttribute('aria-atomic', 'false');
  });

  it('the message list is followed by the grow element', () => {
    const { container } = render(<ChatMessages>m</ChatMessages>);
    expect(container.children[0]).toHaveClass('tvq-chat-messages');
    expect(container.children[1]).toHaveClass('tvq-chat-content__grow');
  });

  it('a group without items shows its empty text and no list', () => {
    render(<SideNavGroup title="Today" noElementsText="No conversation yet" />);
    expect(screen.getByText('No conversation yet')).toHaveClass('tvq-text-xs', 'tvq-font-thin');
    expect(screen.queryByRole('list')).not.toBeInTheDocument();
  });

  it('a group lists its items under its title; the active link is the current page', () => {
    render(
      <SideNavGroup title="Today" noElementsText="none">
        <SideNavItem href="/a" active>
          <ConversationEntryText title="Budget" text="Numbers for next year" />
        </SideNavItem>
        <SideNavItem href="/b">Other</SideNavItem>
      </SideNavGroup>,
    );
    const list = screen.getByRole('list', { name: 'Today' });
    expect(list).toHaveClass('tvq-side-nav__items');
    expect(screen.queryByText('none')).not.toBeInTheDocument();
    const [active, other] = screen.getAllByRole('link');
    expect(active).toHaveClass('tvq-side-nav__link', 'tvq-side-nav__link--active');
    expect(active).toHaveAttribute('aria-current', 'page');
    expect(other).not.toHaveClass('tvq-side-nav__link--active');
    expect(other).not.toHaveAttribute('aria-current');
    expect(active.closest('li')).toHaveClass('tvq-side-nav__item', 'tvq-chat-side-nav__item');
    expect(screen.getByText('Numbers for next year')).toHaveAttribute('title', 'Numbers for next year');
  });
});
