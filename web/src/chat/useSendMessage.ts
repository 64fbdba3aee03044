import { useCallback } from 'react';
import { useStore } from 'react-redux';
import { useAppDispatch, useAppSelector } from '../store/hooks';
import type { RootState } from '../store/storeTypes';
import { generateId } from '../shared/utils/generateId';
import { selectAssistantBySlug, selectAssistantSettingsLoading } from '../store/chatConfigsSelectors';
import type { AssistantRecord } from '../shared/records/assistantRecord';
import { useCurrentAssistant } from '../store/useCurrentAssistant';
import { sendMessage } from './historyOperations';
import { stopStreamMessage } from './historySlice';
import { useRunningRequests } from './runningRequests';

export interface SendMessageOptions {
  conversationEntityId?: string;
  conversationId?: string;
  onSendMessage?: (query: string) => void;
  webSearchEnabled?: boolean;
}

function settingsSettled(state: RootState, slug: string | undefined): boolean {
  const record = slug === undefined ? undefined : selectAssistantBySlug(state, slug);
  return record?.configLoaded === true || !selectAssistantSettingsLoading(state);
}

/**
 * Resolves with the assistant record once its settings have arrived or their request has ended;
 * stops waiting when `signal` fires.
 */
function settledAssistant(
  store: ReturnType<typeof useStore<RootState>>,
  assistant: AssistantRecord,
  signal: AbortSignal,
): Promise<AssistantRecord> {
  const current = () =>
    (assistant.slug !== undefined && selectAssistantBySlug(store.getState(), assistant.slug)) || assistant;
  return new Promise((resolve) => {
    if (settingsSettled(store.getState(), assistant.slug)) return resolve(current());
    const unsubscribe = store.subscribe(() => {
      if (!settingsSettled(store.getState(), assistant.slug)) return;
      unsubscribe();
      resolve(current());
    });
    signal.addEventListener('abort', unsubscribe, { once: true });
  });
}

/** Sends questions to the current assistant and stops their answers. */
export function useSendMessage({
  conversationEntityId,
  conversationId,
  onSendMessage,
  webSearchEnabled,
}: SendMessageOptions) {
  const dispatch = useAppDispatch();
  const store = useStore<RootState>();
  const assistant = useCurrentAssistant();
  const isPublic = useAppSelector((state) => state.userContext.isPublic);
  const user = useAppSelector((state) => state.auth.user);
  const customParams = useAppSelector((state) => state.integration.customParams);
  const running = useRunningRequests();

  const send = useCallback(
    (query: string) => {
      onSendMessage?.(query);
      const requestId = conversationId ?? generateId();
      // The question shows at once; its request waits for the assistant's settings, whose type
      // decides the address.
      const assistantSettings = async (signal: AbortSignal) => {
        const settled = await settledAssistant(store, assistant, signal);
        return {
          organizationId: settled.organizationId ?? assistant.organizationId,
          llmAppId: settled.llmAppId ?? assistant.llmAppId ?? '',
          llmAppType: settled.type,
        };
      };
      const operation = dispatch(
        sendMessage({
          organizationId: assistant.organizationId,
          llmAppId: assistant.llmAppId ?? '',
          llmAppType: assistant.type,
          query,
          conversationId,
          conversationEntityId,
          llmAppPublic: isPublic,
          webSearchEnabled,
          requestId,
          user,
          customParams,
          assistantSettings,
        }),
      );
      running.set(requestId, operation);
    },
    [
      assistant,
      conversationEntityId,
      conversationId,
      customParams,
      dispatch,
      isPublic,
      onSendMessage,
      running,
      store,
      user,
      webSearchEnabled,
    ],
  );

  const stopStream = useCallback(
    (requestId: string | undefined, messageId: string) => {
      const handle = requestId === undefined ? undefined : running.get(requestId);
      if (handle && requestId !== undefined) {
        handle.abort();
        running.delete(requestId);
      }
      dispatch(stopStreamMessage(messageId));
    },
    [dispatch, running],
  );

  return { send, stopStream };
}
