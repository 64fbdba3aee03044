import { createEntityAdapter } from '@reduxjs/toolkit';
import { selectInProgress } from './loaderSlice';
import type { RootState } from './storeTypes';
import type { AssistantRecord } from '../shared/records/assistantRecord';

/** Assistant records keyed by slug, in the order they were set. */
export const llmAppsAdapter = createEntityAdapter<AssistantRecord, string>({ selectId: (record) => record.slug ?? '' });

const adapterSelectors = llmAppsAdapter.getSelectors((state: RootState) => state.chatConfigs.llmApps);

/** All assistant records in collection order. */
export const selectAllAssistants = adapterSelectors.selectAll;

/** The assistant record with this slug. */
export const selectAssistantBySlug = (state: RootState, slug: string): AssistantRecord | undefined =>
  adapterSelectors.selectById(state, slug);

/** The first assistant record with this assistant id. */
export const selectAssistantByLlmAppId = (state: RootState, llmAppId: string): AssistantRecord | undefined =>
  selectAllAssistants(state).find((record) => record.llmAppId === llmAppId);

/** The type of the operation that loads one assistant's settings. */
export const GET_LLM_APP_CONFIG = 'chatConfigs/getLlmAppConfig';

/** Whether a request for an assistant's settings is under way. */
export const selectAssistantSettingsLoading = (state: RootState): boolean =>
  selectInProgress(state, { typePrefix: GET_LLM_APP_CONFIG });
