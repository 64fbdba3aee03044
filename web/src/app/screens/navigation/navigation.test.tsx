import '@testing-library/jest-dom/vitest';
import { act, fireEvent, screen, waitFor, within } from '@testing-library/react';
import { Route, Routes } from 'react-router-dom';
import { describe, expect, it } from 'vitest';
import { useRouteInfo } from '../../../shared/hooks/useRouteInfo';
import { fakeApi, type FakeRequest } from '../../test-utils/testServices';
import { getConversations } from '../../../chat/historyOperations';
import { startConversation } from '../../../chat/historySlice';
import { listItem, loadConversations, renderScreen, screenStore } from '../test-utils/testScreen';
import { AppNavigation } from './AppNavigation';
import { isAssistantItemActive, nextConversationPage } from './navigationRules';

const navigation = () => screen.getByRole('navigation', { name: 'Chat history' });
const group = (title: string) => within(navigation()).getByText(title).parentElement!;
const activeLinks = () =>
  [...navigation().querySelectorAll('.tvq-side-nav__link--active')].map((link) => link.textContent);

describe('active assistant item', () => {
  it.each([
    ['no assistant slug, no conversation: the first', { llmAppSlug: undefined }, undefined, 0, true],
    ['no assistant slug: not the second', { llmAppSlug: undefined }, undefined, 1, false],
    ['the route slug', { llmAppSlug: 'b' }, undefined, 1, true],
    ['the route slug only, not the first', { llmAppSlug: 'b' }, undefined, 0, false],
    ['a conversation with a first message: none', { conversationId: 'c' }, { firstMessage: 'Hi' }, 0, false],
    ['a conversation without first message: the first', { conversationId: 'c' }, { firstMessage: '' }, 0, true],
    ['a conversation not loaded: the first', { conversationId: 'c' }, undefined, 0, true],
  ])('%s', (_, route, conversation, index, active) => {
    const slugs = ['a', 'b'];
    expect(isAssistantItemActive(slugs[index], index, route, conversation)).toBe(active);
  });

  it('marks the items of the address on the screen', () => {
    const store = screenStore();
    loadConversations(store, [listItem('c-1'), listItem('c-2')]);
    const { unmount } = renderScreen(<AppNavigation />, { store, path: '/acme/apps' });
    expect(activeLinks()).toEqual(['Support']);
    unmount();
    renderScreen(<AppNavigation />, { store, path: '/acme/conversations/c-1' });
    expect(activeLinks()).toEqual(['SupportQuestion c-1']);
    expect(within(navigation()).getByText('Question c-1').closest('a')).toHaveAttribute('aria-current', 'page');
  });
});

describe('assistants', () => {
  it('lists them in order with links, title and the Beta tag of the one that takes documents', () => {
    renderScreen(<AppNavigation />);
    const links = within(group('My apps')).getAllByRole('link');
    expect(links.map((link) => link.getAttribute('href'))).toEqual([
      '/acme/apps/support',
      '/acme/apps/documents',
      '/acme/apps/writer',
    ]);
    expect(links.map((link) => link.textContent)).toEqual(['Support', 'DocumentsBeta', 'Writer']);
    expect(links[0]).toHaveAttribute('title', 'New conversation');
    expect(links[0]).toHaveClass('lmk-main__nav__app');
  });

  it('says so when there is none', () => {
    renderScreen(<AppNavigation />, { store: screenStore({ assistants: [] }) });
    expect(within(group('My apps')).getByText('No App')).toBeInTheDocument();
  });
});

describe('conversations', () => {
  it('lists those with a first message, newest first, with heading and clamped text', () => {
    const store = screenStore();
    loadConversations(store, [
      listItem('old'),
      listItem('empty', { first_message: '' }),
      listItem('untitled', { llm_app_title: '', llm_app_name: 'writer-app' }),
      listItem('new', { first_message: '<b>bold</b> ' + 'x'.repeat(500) }),
    ]);
    renderScreen(<AppNavigation />, { store });
    const links = within(group('My conversations')).getAllByRole('link');
    expect(links.map((link) => link.getAttribute('href'))).toEqual([
      '/acme/conversations/new',
      '/acme/conversations/untitled',
      '/acme/conversations/old',
    ]);
    expect(links[1]).toHaveTextContent('writer-app');
    // Markup is text, and the clamped line carries the whole text as its tooltip.
    const line = links[0].querySelector('.tvq-text--line-clamp-1')!;
    expect(line.textContent).toBe('<b>bold</b> ' + 'x'.repeat(500));
    expect(line).toHaveAttribute('title', line.textContent);
    expect(links[0].querySelector('b')).toBeNull();
  });

  it('says so when there is none', () => {
    renderScreen(<AppNavigation />);
    expect(within(group('My conversations')).getByText('No conversation')).toBeInTheDocument();
  });

  it('links an id holding "/", "?" and "#" so that the route gives it back unchanged', () => {
    const id = 'a/b?c=1#d %';
    const store = screenStore();
    loadConversations(store, [listItem(id)]);
    function RouteId() {
      return <p data-testid="route-id">{useRouteInfo().conversationId}</p>;
    }
    renderScreen(
      <>
        <AppNavigation />
        <Routes>
          <Route path="/:organizationSlug/conversations/:conversationId" element={<RouteId />} />
          <Route path="*" element={null} />
        </Routes>
      </>,
      { store },
    );
    const link = within(group('My conversations')).getByRole('link');
    expect(link).toHaveAttribute('href', '/acme/conversations/a%2Fb%3Fc%3D1%23d%20%25');
    fireEvent.click(link);
    expect(screen.getByTestId('route-id').textContent).toBe(id);
    expect(link).toHaveAttribute('aria-current', 'page');
  });
});

describe('load more', () => {
  it.each([
    [1, 1, undefined],
    [1, 3, 2],
    [3, 3, undefined],
    [4, 3, undefined],
    [undefined, 3, undefined],
    [1, undefined, undefined],
    ['1', '3', undefined],
  ])('page %s of %s: next %s', (page, pages, next) => {
    expect(nextConversationPage(page, pages)).toBe(next);
  });

  it('asks the next page once for every listed assistant and the user, and is gone after the last', async () => {
    const seen: FakeRequest[] = [];
    const next = `/users/user-1/conversations?llm_app_ids=app-1&llm_app_ids=app-2&llm_app_ids=app-3&page=2&size=5&sort=-modified_at`;
    const lumentrixApi = fakeApi({ [next]: { data: { items: [listItem('c-2')], page: 2, pages: 2 } } }, seen);
    const store = screenStore({ services: { lumentrixApi: () => lumentrixApi } });
    loadConversations(store, [listItem('c-1')], 1, 2);
    renderScreen(<AppNavigation />, { store });
    const button = screen.getByRole('button', { name: 'Load more' });
    expect(button).toHaveClass('tvq-btn--secondary', 'tvq-btn--xs');
    // Two clicks before the spinner replaces the button ask once.
    act(() => {
      button.click();
      button.click();
    });
    await waitFor(() => expect(within(group('My conversations')).getAllByRole('link')).toHaveLength(2));
    expect(seen.map((request) => request.url)).toEqual([next]);
    expect(seen[0].headers['x-tovra-organization-id']).toBe('o-1');
    expect(screen.queryByRole('button', { name: 'Load more' })).toBeNull();
  });

  it('shows a spinner instead of the button while the list loads, and no button on the last page', () => {
    const store = screenStore();
    loadConversations(store, [listItem('c-1')], 1, 3);
    renderScreen(<AppNavigation />, { store });
    const arg = { llmAppIds: ['app-1'], organizationId: 'o-1', page: 2 };
    act(() => void store.dispatch(getConversations.pending('r', arg)));
    expect(screen.queryByRole('button', { name: 'Load more' })).toBeNull();
    expect(document.querySelector('.lmk-main__nav__load-more .tvq-spinner--sm')).not.toBeNull();
    act(
      () => void store.dispatch(getConversations.fulfilled({ items: [listItem('c-2')], page: 3, pages: 3 }, 'r', arg)),
    );
    expect(document.querySelector('.lmk-main__nav__load-more')).toBeNull();
  });
});

it('lists a conversation begun in the page once it has a first message', () => {
  const store = screenStore();
  store.dispatch(
    startConversation({
      id: 'k-1',
      llmAppId: 'app-1',
      llmAppTitle: 'Support',
      messages: [],
      modifiedAt: new Date().toISOString(),
    }),
  );
  renderScreen(<AppNavigation />, { store, path: '/acme/conversations/k-1' });
  expect(within(group('My conversations')).queryAllByRole('link')).toHaveLength(0);
  expect(activeLinks()).toEqual(['Support']);
});
