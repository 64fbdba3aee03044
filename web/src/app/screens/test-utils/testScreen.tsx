// A store with assistants and conversations, and a renderer with messages and a router, for the
// screens' component tests.
import { render } from '@testing-library/react';
import type { ReactNode } from 'react';
import { IntlProvider } from 'react-intl';
import { Provider } from 'react-redux';
import { MemoryRouter, useLocation } from 'react-router-dom';
import type { AppServices } from '../../../store/appServices';
import type { AppStore } from '../../createAppStore';
import { signedInStore, TEST_ORGANIZATION } from '../../test-utils/testServices';
import { getLlmAppChatConfigs, getLlmAppConfig } from '../../../assistants/chatConfigsOperations';
import { getConversations } from '../../../chat/historyOperations';
import type { ConversationListItem } from '../../../shared/records/historyRecords';
import { buildLocale } from '../../../i18n/appLocale';
import type { Organization } from '../../../shared/records/organization';
import { setOrganization } from '../../../user/userContextSlice';

const { locale, messages } = buildLocale('en-US');

export const ASSISTANTS = [
  { slug: 'support', title: 'Support', llm_app_id: 'app-1' },
  { slug: 'documents', title: 'Documents', llm_app_id: 'app-2' },
  { slug: 'writer', title: 'Writer', llm_app_id: 'app-3' },
];

/** A signed-in store of the test organization with `assistants` (the second takes documents). */
export function screenStore({
  assistants = ASSISTANTS,
  organizations = [] as Organization[],
  services = {} as Partial<AppServices>,
} = {}): AppStore {
  const store = signedInStore(services, { id: 'user-1', childOrganizations: organizations });
  store.dispatch(setOrganization(TEST_ORGANIZATION));
  const configs = assistants.map((assistant) => ({ ...assistant, organization_id: TEST_ORGANIZATION.id }));
  const llmAppIds = assistants.map((assistant) => assistant.llm_app_id);
  store.dispatch(getLlmAppChatConfigs.fulfilled(configs, 'test', { llmAppIds, organizationId: TEST_ORGANIZATION.id }));
  if (assistants[1]) {
    const { llm_app_id: llmAppId, slug } = assistants[1];
    const settings = { type: 'CHAT_QUESTION_ANSWERING', upload_documents: { max_documents_per_user: 3 } };
    store.dispatch(
      getLlmAppConfig.fulfilled(settings, 'test', { llmAppId, slug, organizationId: TEST_ORGANIZATION.id }),
    );
  }
  return store;
}

let modified = Date.parse('2026-12-01T10:00:00Z');

/** A conversation list item; each one made is newer than the one before. */
export function listItem(id: string, fields: Partial<ConversationListItem> = {}): ConversationListItem {
  modified += 60_000;
  return {
    id,
    llm_app_id: 'app-1',
    llm_app_name: 'support-app',
    llm_app_title: 'Support',
    llm_app_type: 'CHAT_QUESTION_ANSWERING',
    modified_at: new Date(modified).toISOString(),
    first_message: `Question ${id}`,
    ...fields,
  };
}

/** Fills the history as a list answer with `items`, `page` and `pages` would. */
export function loadConversations(store: AppStore, items: ConversationListItem[], page = 1, pages = 1) {
  store.dispatch(
    getConversations.fulfilled({ items, page, pages }, 'test', { llmAppIds: [], organizationId: TEST_ORGANIZATION.id }),
  );
}

function Location() {
  const { pathname } = useLocation();
  return <output data-testid="location">{pathname}</output>;
}

/** Renders `node` at `path`; the current path shows in the element with test id "location". */
export function renderScreen(node: ReactNode, { store = screenStore(), path = '/acme/apps' } = {}) {
  const wrap = (content: ReactNode) => (
    <Provider store={store}>
      <IntlProvider locale={locale} messages={messages}>
        <MemoryRouter initialEntries={[path]}>
          {content}
          <Location />
        </MemoryRouter>
      </IntlProvider>
    </Provider>
  );
  const view = render(wrap(node));
  return { ...view, store, rerender: (content: ReactNode) => view.rerender(wrap(content)) };
}
