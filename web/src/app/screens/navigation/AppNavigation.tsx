import { useIntl } from 'react-intl';
import { useStore } from 'react-redux';
import { Link as RouterLink } from 'react-router-dom';
import { ArrowDownIcon, PencilSquareIcon } from '@heroicons/react/24/outline';
import { useRouteInfo } from '../../../shared/hooks/useRouteInfo';
import { useAppDispatch, useAppSelector } from '../../../store/hooks';
import type { RootState } from '../../../store/storeTypes';
import { appPath, conversationPath } from '../../../shared/utils/paths';
import { selectAllAssistants } from '../../../store/chatConfigsSelectors';
import { selectInProgress } from '../../../store/loaderSlice';
import { getConversations } from '../../../chat/historyOperations';
import { selectConversationById, selectConversations } from '../../../chat/historySlice';
import {
  Btn,
  ChatSideNav,
  ConversationEntryText,
  HeaderOverlay,
  SideNavExpansionProvider,
  SideNavGroup,
  SideNavItem,
  Spinner,
  Tag,
} from '../../../design-system';
import { AppHeader } from './AppHeader';
import { isAssistantItemActive, listedConversations, nextConversationPage } from './navigationRules';

/** The header and the navigation column: the organization's assistants and the user's conversations. */
export function AppNavigation() {
  const intl = useIntl();
  return (
    <SideNavExpansionProvider>
      <AppHeader />
      <ChatSideNav aria-label={intl.formatMessage({ id: 'main.navigation' })}>
        <AssistantItems />
        <ConversationItems />
        <LoadMoreConversations />
      </ChatSideNav>
      <HeaderOverlay />
    </SideNavExpansionProvider>
  );
}

function AssistantItems() {
  const intl = useIntl();
  const route = useRouteInfo();
  const organizationSlug = useAppSelector((state) => String(state.userContext.organization.slug ?? ''));
  const assistants = useAppSelector(selectAllAssistants);
  const routeConversation = useAppSelector((state) =>
    route.conversationId === undefined ? undefined : selectConversationById(state, route.conversationId),
  );
  const newConversation = intl.formatMessage({ id: 'main.newConversation' });
  return (
    <SideNavGroup
      title={intl.formatMessage({ id: 'main.myApps' })}
      noElementsText={intl.formatMessage({ id: 'main.noApp' })}
    >
      {assistants.map((assistant, index) => (
        <SideNavItem
          key={assistant.slug}
          as={RouterLink}
          to={appPath(organizationSlug, String(assistant.slug ?? ''))}
          title={newConversation}
          className="lmk-main__nav__app"
          active={isAssistantItemActive(assistant.slug, index, route, routeConversation)}
        >
          <span>{assistant.title}</span>
          {assistant.uploadDocuments && (
            <Tag color="iris" size="xs">
              {intl.formatMessage({ id: 'common.beta' })}
            </Tag>
          )}
          <PencilSquareIcon className="lmk-main__nav__app-icon" aria-hidden="true" />
        </SideNavItem>
      ))}
    </SideNavGroup>
  );
}

function ConversationItems() {
  const intl = useIntl();
  const { conversationId } = useRouteInfo();
  const organizationSlug = useAppSelector((state) => String(state.userContext.organization.slug ?? ''));
  const conversations = listedConversations(useAppSelector(selectConversations));
  return (
    <SideNavGroup
      title={intl.formatMessage({ id: 'main.myConversations' })}
      noElementsText={intl.formatMessage({ id: 'main.noConversation' })}
    >
      {conversations.map((conversation) => (
        <SideNavItem
          key={conversation.id}
          as={RouterLink}
          to={conversationPath(organizationSlug, conversation.id)}
          className="lmk-main__nav__item"
          active={conversation.id === conversationId}
        >
          <ConversationEntryText
            title={conversation.llmAppTitle || conversation.llmAppName}
            text={conversation.firstMessage}
          />
        </SideNavItem>
      ))}
    </SideNavGroup>
  );
}

function LoadMoreConversations() {
  const intl = useIntl();
  const dispatch = useAppDispatch();
  const store = useStore<RootState>();
  const page = useAppSelector((state) => state.history.conversations.page);
  const pages = useAppSelector((state) => state.history.conversations.pages);
  const loading = useAppSelector((state) => selectInProgress(state, getConversations));
  const organizationId = useAppSelector((state) => state.userContext.organization.id);
  const userId = useAppSelector((state) => state.auth.user.id);
  const assistants = useAppSelector(selectAllAssistants);
  const next = nextConversationPage(page, pages);
  if (next === undefined) return null;
  const loadMore = () => {
    // A second click before the spinner has replaced the button asks nothing.
    if (selectInProgress(store.getState(), getConversations)) return;
    void dispatch(
      getConversations({
        organizationId,
        llmAppIds: assistants.map((assistant) => String(assistant.llmAppId ?? '')),
        userId: userId === undefined ? undefined : String(userId),
        page: next,
      }),
    );
  };
  return (
    <div className="lmk-main__nav__load-more">
      {loading ? (
        <Spinner size="sm" />
      ) : (
        <Btn
          kind="secondary"
          size="xs"
          icon={<ArrowDownIcon aria-hidden="true" />}
          disabled={loading}
          onClick={loadMore}
        >
          {intl.formatMessage({ id: 'main.loadMore' })}
        </Btn>
      )}
    </div>
  );
}
