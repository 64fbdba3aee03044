import { useEffect, useState, type ReactNode } from 'react';
import { useIntl } from 'react-intl';
import { ErrorCode } from '../shared/errorCode';
import { useRouteInfo } from '../shared/hooks/useRouteInfo';
import { useAppDispatch, useAppSelector } from '../store/hooks';
import { cleanNotifications } from '../store/notificationsSlice';
import type { RejectedNotification } from '../store/operationOptions';
import { useConversationSync } from '../chat/useConversationSync';
import { getInstalledConnectors } from '../commands/commandsOperations';
import { ChatPageSkeleton } from '../design-system';
import { llmAppIdsOf } from '../shared/records/assistantRecord';
import { getAssistantDocuments } from '../assistants/assistantDocumentsOperations';
import {
  getLlmAppChatConfig,
  getLlmAppChatConfigs,
  getLlmAppConfig,
  getOrganizationChatConfig,
} from '../assistants/chatConfigsOperations';
import { cleanChatConfigs } from '../assistants/chatConfigsSlice';
import { useCurrentAssistant } from '../store/useCurrentAssistant';

/**
 * Loads the organization's assistant configurations, its installed connectors and the current
 * assistant's settings, showing the chat page skeleton while configurations load.
 */
export function AssistantConfigLoader({ children }: { children: ReactNode }) {
  const dispatch = useAppDispatch();
  const intl = useIntl();
  const { singleApp, llmAppSlug } = useRouteInfo();
  const organizationId = useAppSelector((state) => state.userContext.organization.id);
  const isPublic = useAppSelector((state) => state.userContext.isPublic);
  const user = useAppSelector((state) => state.auth.user);
  const authenticated = useAppSelector((state) => state.auth.authenticated);
  const organizationChatConfig = useAppSelector((state) => state.chatConfigs.organizationChatConfig);
  const loading = useAppSelector((state) => state.chatConfigs.loading);
  const assistant = useCurrentAssistant();

  const sideError = (id: string, disable = false): RejectedNotification => ({
    side: true,
    title: intl.formatMessage({ id }),
    ...(disable ? { disable: true } : {}),
  });

  useEffect(() => {
    dispatch(cleanChatConfigs());
    dispatch(cleanNotifications());
    return () => {
      dispatch(cleanChatConfigs());
      dispatch(cleanNotifications());
    };
  }, [dispatch, organizationId]);

  // A visitor of a public assistant has no session for connectors: asking would send them to sign in.
  useEffect(() => {
    if (organizationId && authenticated) void dispatch(getInstalledConnectors({ organizationId }));
  }, [dispatch, organizationId, authenticated]);

  // A loading request that is due but not yet sent shows the skeleton too: the screens would
  // otherwise mount for one render between two loading requests and make way for the skeleton.
  const [organizationConfigAskedFor, setOrganizationConfigAskedFor] = useState<string | undefined>(undefined);
  const [assistantConfigsAskedFor, setAssistantConfigsAskedFor] = useState<typeof organizationChatConfig | undefined>(
    undefined,
  );
  const llmAppIds = llmAppIdsOf(organizationChatConfig);
  const organizationConfigDue = !!organizationId && isPublic === false && organizationConfigAskedFor !== organizationId;
  const assistantConfigsDue =
    !singleApp &&
    !!organizationChatConfig.organization_id &&
    llmAppIds.length > 0 &&
    assistantConfigsAskedFor !== organizationChatConfig;

  useEffect(() => {
    if (!organizationId || isPublic !== false) return;
    setOrganizationConfigAskedFor(organizationId);
    void dispatch(
      getOrganizationChatConfig({
        organizationId,
        options: {
          notifications: {
            rejected: {
              [ErrorCode.CONFIG_NOT_FOUND]: sideError('errors.noConfigFound', singleApp),
              [ErrorCode.UNKNOWN_ERROR]: sideError('errors.unknownError', singleApp),
              [ErrorCode.APPS_NOT_FOUND]: sideError('errors.noAppsFound', singleApp),
            },
          },
        },
      }),
    );
    // eslint-disable-next-line react-hooks/exhaustive-deps -- asked again only for another organization or public flag
  }, [dispatch, organizationId, isPublic]);

  useEffect(() => {
    if (!singleApp || !organizationId || !llmAppSlug) return;
    void dispatch(
      getLlmAppChatConfig({
        organizationId,
        slug: llmAppSlug,
        user,
        options: {
          notifications: {
            rejected: {
              [ErrorCode.CONFIG_NOT_FOUND]: sideError('errors.noConfigFound'),
              [ErrorCode.UNKNOWN_ERROR]: sideError('errors.unknownError'),
              [ErrorCode.ACCESS_DENIED]: sideError('errors.assistantForbidden'),
            },
          },
        },
      }),
    );
    // eslint-disable-next-line react-hooks/exhaustive-deps -- asked again only for another organization or slug
  }, [dispatch, organizationId, llmAppSlug]);

  useEffect(() => {
    setAssistantConfigsAskedFor(organizationChatConfig);
    if (singleApp || !organizationChatConfig.organization_id || llmAppIds.length === 0) return;
    void dispatch(getLlmAppChatConfigs({ organizationId: organizationChatConfig.organization_id, llmAppIds, user }));
    // eslint-disable-next-line react-hooks/exhaustive-deps -- asked again only for another configuration
  }, [dispatch, organizationChatConfig]);

  const { llmAppId, slug, configLoaded } = assistant;
  useEffect(() => {
    if (!organizationId || !llmAppId || configLoaded === true) return;
    void dispatch(getLlmAppConfig({ organizationId, llmAppId, slug: slug ?? '' }));
  }, [dispatch, organizationId, llmAppId, slug, configLoaded]);

  const hasUploadDocuments = assistant.uploadDocuments !== undefined;
  const documentsLoaded = assistant.uploadedDocuments !== undefined;
  useEffect(() => {
    if (!organizationId || !llmAppId || !slug || !hasUploadDocuments || documentsLoaded) return;
    void dispatch(getAssistantDocuments({ organizationId, llmAppId, llmAppSlug: slug }));
  }, [dispatch, organizationId, llmAppId, slug, hasUploadDocuments, documentsLoaded]);

  useConversationSync();

  if (loading || organizationConfigDue || assistantConfigsDue) return <ChatPageSkeleton />;
  return children;
}
