import { Outlet, useNavigate } from 'react-router-dom';
import { useIntl } from 'react-intl';
import { shallowEqual, useStore } from 'react-redux';
import type { RootState } from '../../store/storeTypes';
import { ErrorBoundary } from '../../shared/ErrorBoundary';
import { useRouteInfo } from '../../shared/hooks/useRouteInfo';
import { useAppDispatch, useAppSelector } from '../../store/hooks';
import { selectInProgress } from '../../store/loaderSlice';
import { setSidePanel } from '../../store/mainSlice';
import { useSuggestedCommand } from '../../commands/useSuggestedCommand';
import { generateId } from '../../shared/utils/generateId';
import { conversationPath } from '../../shared/utils/paths';
import { useCurrentAssistant } from '../../store/useCurrentAssistant';
import { getConversationMessages, getConversations } from '../../chat/historyOperations';
import {
  selectConversationByRouteId,
  selectMessageById,
  selectMessageIds,
  startConversation,
} from '../../chat/historySlice';
import { useWebSearchChoice } from '../../chat/useWebSearchChoice';
import {
  ChatContent,
  ChatMessages,
  ChatPage,
  Header,
  HeaderName,
  Main,
  SideNavExpansionProvider,
  Tag,
} from '../../design-system';
import { ChatLayout } from './ChatLayout';
import { useMessageItemsReady } from '../messages/MessageList';
import { AppNavigation } from './navigation/AppNavigation';
import { MULTI_APPS_MAIN_ID } from './navigation/AppHeader';

// The chat screens; they share this one file, loaded on first use.

const NO_MESSAGES: string[] = [];

/**
 * The header and the navigation of the main page and the conversation page, above the page of
 * the address: they stay as they are, open or closed and scrolled, when the page changes.
 */
export function NavigationLayout() {
  return (
    <>
      <AppNavigation />
      <Outlet />
    </>
  );
}

/**
 * What a chat page reads of its last message. Only these fields: a streamed answer changes its
 * record at every read, and the page (footer and input with it) renders again only when one of
 * them changes.
 */
function useLastMessage(ids: readonly string[]) {
  const lastId = ids.at(-1);
  return useAppSelector((state) => {
    const message = lastId === undefined ? undefined : selectMessageById(state, lastId);
    if (!message) return undefined;
    const { id, conversationId, isTyping, requestId, suggestedCommand } = message;
    return { id, conversationId, isTyping, requestId, suggestedCommand };
  }, shallowEqual);
}

/** An assistant's start page: a send begins a new conversation, goes to its page and closes the side panel. */
export function MultiAppMainPage() {
  const dispatch = useAppDispatch();
  const navigate = useNavigate();
  const assistant = useCurrentAssistant();
  const organizationSlug = useAppSelector((state) => String(state.userContext.organization.slug ?? ''));
  const { webSearchEnabled, setWebSearchEnabled } = useWebSearchChoice();
  const store = useStore<RootState>();
  const sidePanelOpen = () => {
    const { sidePanel } = store.getState().main;
    return sidePanel.opened || sidePanel.type !== null;
  };
  // A new key at every rendering; the one in force when the user sends names the conversation.
  const conversationEntityId = generateId();
  const onSendMessage = () => {
    dispatch(
      startConversation({
        id: conversationEntityId,
        llmAppId: assistant.llmAppId ?? '',
        llmAppTitle: assistant.title,
        messages: [],
        interactive: true,
        loaded: false,
        modifiedAt: new Date().toISOString(),
        inUse: true,
        webSearch: webSearchEnabled,
      }),
    );
    navigate(conversationPath(organizationSlug, conversationEntityId));
    if (sidePanelOpen()) dispatch(setSidePanel({ type: null, opened: false }));
  };
  return (
    <Main id={MULTI_APPS_MAIN_ID}>
      <ErrorBoundary>
        <ChatLayout
          messages={NO_MESSAGES}
          interactive
          startPage
          conversationEntityId={conversationEntityId}
          webSearchEnabled={webSearchEnabled}
          setWebSearchEnabled={setWebSearchEnabled}
          onSendMessage={onSendMessage}
        />
      </ErrorBoundary>
    </Main>
  );
}

/** One assistant alone, without navigation: every message of the page under its welcome and starters. */
export function SingleAppMainPage() {
  const intl = useIntl();
  const assistant = useCurrentAssistant();
  const messages = useAppSelector(selectMessageIds);
  const typing = useAppSelector((state) => state.history.messages.typing);
  const last = useLastMessage(messages);
  const { webSearchEnabled, setWebSearchEnabled } = useWebSearchChoice();
  return (
    <SideNavExpansionProvider>
      <Header>
        <HeaderName prefix="">
          {assistant.title}
          {assistant.uploadDocuments && (
            <Tag color="iris" size="xs">
              {intl.formatMessage({ id: 'common.beta' })}
            </Tag>
          )}
        </HeaderName>
      </Header>
      <Main id="single-app-main">
        <ErrorBoundary>
          <ChatLayout
            messages={messages}
            typing={typing}
            conversationEntityId={last?.conversationId}
            conversationId={last?.conversationId}
            enableStopStream={last?.isTyping === true || typing}
            isDisabled={last?.isTyping === true || typing}
            messageId={last?.id}
            requestId={last?.requestId}
            interactive
            startPage
            webSearchEnabled={webSearchEnabled}
            setWebSearchEnabled={setWebSearchEnabled}
          />
        </ErrorBoundary>
      </Main>
    </SideNavExpansionProvider>
  );
}

/**
 * The page of one conversation, with the skeleton until its messages show: while the list that
 * names it, its past messages or the components that show them load.
 */
export function ConversationPage() {
  const { conversationId: routeId } = useRouteInfo();
  // The fields the page shows: the record itself changes at every read of a streamed answer.
  const conversation = useAppSelector((state) => {
    const record = routeId === undefined ? undefined : selectConversationByRouteId(state, routeId);
    if (!record) return undefined;
    const { id, conversationId, messages, isTyping, interactive } = record;
    return { id, conversationId, messages, isTyping, interactive };
  }, shallowEqual);
  const messages = conversation?.messages ?? NO_MESSAGES;
  const last = useLastMessage(messages);
  useSuggestedCommand(last);
  const messagesLoading = useAppSelector((state) => selectInProgress(state, getConversationMessages));
  const listLoading = useAppSelector((state) => selectInProgress(state, getConversations));
  const messageItemsReady = useMessageItemsReady(messages.length > 0);
  const loading = messagesLoading || (conversation === undefined && listLoading) || !messageItemsReady;
  const { webSearchEnabled, setWebSearchEnabled } = useWebSearchChoice();
  return (
    <Main id={MULTI_APPS_MAIN_ID}>
      <ErrorBoundary>
        {loading ? (
          <ChatPage>
            <ChatContent>
              <ChatMessages>
                <div className="tvq-chat-message__skeleton" />
              </ChatMessages>
            </ChatContent>
          </ChatPage>
        ) : (
          <ChatLayout
            conversationEntityId={conversation?.id ?? routeId}
            conversationId={conversation?.conversationId}
            messages={messages}
            typing={conversation?.isTyping === true}
            interactive={conversation?.interactive === true}
            enableStopStream={last?.isTyping === true || conversation?.isTyping === true}
            isDisabled={last?.isTyping === true || conversation?.isTyping === true}
            messageId={last?.id}
            requestId={last?.requestId}
            webSearchEnabled={webSearchEnabled}
            setWebSearchEnabled={setWebSearchEnabled}
          />
        )}
      </ErrorBoundary>
    </Main>
  );
}
