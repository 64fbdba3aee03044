import { useEffect, useRef } from 'react';
import { useNavigate } from 'react-router-dom';
import { useRouteInfo } from '../shared/hooks/useRouteInfo';
import { useAppDispatch, useAppSelector } from '../store/hooks';
import { conversationPath } from '../shared/utils/paths';
import { getConversationMessages, getConversations } from './historyOperations';
import { cleanHistory, replaceConversation, selectConversationByRouteId } from './historySlice';

const NO_APPS: { id?: string }[] = [];

/**
 * Keeps the history in step with the address and the organization: the conversation list, a
 * reset on a change of organization, the past messages of the conversation the address names,
 * and the move of a new conversation to the id the server gave it.
 */
export function useConversationSync(): void {
  const dispatch = useAppDispatch();
  const navigate = useNavigate();
  const { singleApp, conversationId: routeConversationId } = useRouteInfo();
  const organization = useAppSelector((state) => state.userContext.organization);
  const organizationId = organization?.id;
  const llmApps = useAppSelector((state) => state.chatConfigs.organizationChatConfig?.llm_apps ?? NO_APPS);
  const configOrganizationId = useAppSelector((state) => state.chatConfigs.organizationChatConfig?.organization_id);
  const historyOrganizationId = useAppSelector((state) => state.history.organizationId);
  const userId = useAppSelector((state) => state.auth.user.id);
  const record = useAppSelector((state) =>
    routeConversationId === undefined ? undefined : selectConversationByRouteId(state, routeConversationId),
  );
  const recordConversationId = record?.conversationId;
  // The organization whose list is being requested: the reset does not ask for it a second time.
  const listing = useRef<string | null>(null);

  // The list first, then the reset: the list answer fills the cleared history.
  useEffect(() => {
    if (singleApp || !organizationId || organizationId === historyOrganizationId || llmApps.length === 0) return;
    // Right after a change of organization the assistants are still the previous one's.
    if (configOrganizationId !== organizationId) return;
    if (listing.current === organizationId) return;
    listing.current = organizationId;
    const request = dispatch(
      getConversations({
        organizationId,
        llmAppIds: llmApps.map((app) => app.id ?? ''),
        userId,
        page: 1,
        size: 5,
      }),
    );
    void request.finally(() => {
      if (listing.current === organizationId) listing.current = null;
    });
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the rule runs on these changes only
  }, [organizationId, llmApps, historyOrganizationId]);

  useEffect(() => {
    if (singleApp || (organizationId ?? null) === historyOrganizationId) return;
    dispatch(cleanHistory());
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the rule runs on these changes only
  }, [organizationId, historyOrganizationId]);

  useEffect(() => {
    if (!record || !record.conversationId || record.inUse || record.loaded) return;
    dispatch(getConversationMessages({ conversationId: record.conversationId, organizationId }));
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the rule runs on these changes only
  }, [organizationId, routeConversationId, recordConversationId]);

  // The address moves first and the record follows, so the page finds the conversation (and
  // keeps what is typed in it) at every step.
  useEffect(() => {
    if (!record?.conversationId) return;
    if (record.conversationId !== routeConversationId) {
      navigate(conversationPath(organization?.slug ?? '', record.conversationId), { replace: true });
    } else if (record.id !== record.conversationId) {
      dispatch(replaceConversation(record));
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the rule runs on these changes only
  }, [routeConversationId, recordConversationId]);
}
