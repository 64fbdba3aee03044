import type { RootState } from './storeTypes';
import { llmAppsAdapter } from '../assistants/chatConfigsSlice';
import type { AssistantRecord } from '../shared/records/assistantRecord';

const adapterSelectors = llmAppsAdapter.getSelectors((state: RootState) => state.chatConfigs.llmApps);

/** All assistant records in collection order. */
export const selectAllAssistants = adapterSelectors.selectAll;

/** The assistant record with this slug. */
export const selectAssistantBySlug = (state: RootState, slug: string): AssistantRecord | undefined =>
  adapterSelectors.selectById(state, slug);

/** The first assistant record with this assistant id. */
export const selectAssistantByLlmAppId = (state: RootState, llmAppId: string): AssistantRecord | undefined =>
  selectAllAssistants(state).find((record) => record.llmAppId === llmAppId);
