import { useAppSelector } from './hooks';
import type { RootState } from './storeTypes';
import { useRouteInfo, type RouteInfo } from '../shared/hooks/useRouteInfo';
import type { AssistantRecord } from '../shared/records/assistantRecord';
import { selectAllAssistants, selectAssistantByLlmAppId, selectAssistantBySlug } from './chatConfigsSelectors';

const EMPTY: AssistantRecord = Object.freeze({}) as AssistantRecord;

/** The conversation records of the history slice, when the store has one. */
interface HistoryView {
  history?: { conversations?: { entities?: Record<string, { llmAppId?: string } | undefined> } };
}

function conversationLlmAppId(state: RootState, conversationId: string): string | undefined | null {
  const record = (state as HistoryView).history?.conversations?.entities?.[conversationId];
  return record ? (record.llmAppId ?? null) : undefined;
}

/** The assistant that the address designates, or an empty record. */
export function selectCurrentAssistant(
  state: RootState,
  route: Pick<RouteInfo, 'conversationId' | 'llmAppSlug'>,
): AssistantRecord {
  const first = selectAllAssistants(state)[0];
  const { conversationId, llmAppSlug } = route;
  if (conversationId === undefined && llmAppSlug === undefined) return first ?? EMPTY;
  if (conversationId !== undefined) {
    const llmAppId = conversationLlmAppId(state, conversationId);
    // A conversation in the store names its assistant; one not there yet falls through.
    if (llmAppId !== undefined) return (llmAppId !== null && selectAssistantByLlmAppId(state, llmAppId)) || EMPTY;
  }
  return (llmAppSlug !== undefined && selectAssistantBySlug(state, llmAppSlug)) || first || EMPTY;
}

export function useCurrentAssistant(): AssistantRecord {
  const { conversationId, llmAppSlug } = useRouteInfo();
  return useAppSelector((state) => selectCurrentAssistant(state, { conversationId, llmAppSlug }));
}
