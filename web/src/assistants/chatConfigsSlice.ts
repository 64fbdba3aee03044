import { createSlice, isAnyOf } from '@reduxjs/toolkit';
import { ErrorCode } from '../shared/errorCode';
import { llmAppsAdapter } from '../store/chatConfigsSelectors';
import {
  toAssistantRecord,
  toAssistantSettings,
  type AssistantRecord,
  type OrganizationChatConfig,
} from '../shared/records/assistantRecord';
import {
  getLlmAppChatConfig,
  getLlmAppChatConfigs,
  getLlmAppConfig,
  getOrganizationChatConfig,
} from './chatConfigsOperations';
import {
  deleteAssistantDocument,
  getAssistantDocuments,
  uploadAssistantDocuments,
} from './assistantDocumentsOperations';

const hasSlug = (record: AssistantRecord) => typeof record.slug === 'string' && record.slug !== '';

const initialState = {
  loading: false,
  llmApps: llmAppsAdapter.getInitialState(),
  organizationChatConfig: {} as OrganizationChatConfig,
  /** An upload of assistant documents is under way. */
  uploadingDocuments: false,
};

export type ChatConfigsState = typeof initialState;

const loadingOperations = [getOrganizationChatConfig, getLlmAppChatConfigs, getLlmAppChatConfig] as const;

export const chatConfigsSlice = createSlice({
  name: 'chatConfigs',
  initialState,
  reducers: {
    cleanChatConfigs: (state) => {
      llmAppsAdapter.removeAll(state.llmApps);
      state.organizationChatConfig = {};
    },
  },
  extraReducers: (builder) => {
    builder
      .addCase(getOrganizationChatConfig.fulfilled, (state, action) => {
        state.organizationChatConfig = action.payload;
      })
      .addCase(getOrganizationChatConfig.rejected, (state, action) => {
        const rejection = action.payload;
        if (rejection?.errorCode === ErrorCode.APPS_NOT_FOUND) {
          state.organizationChatConfig = rejection.data as OrganizationChatConfig;
        }
      })
      .addCase(getLlmAppChatConfig.fulfilled, (state, action) => {
        const record = toAssistantRecord(action.payload);
        if (hasSlug(record)) llmAppsAdapter.upsertOne(state.llmApps, record);
      })
      .addCase(getLlmAppChatConfigs.fulfilled, (state, action) => {
        const configs = action.payload.map(toAssistantRecord);
        const records = action.meta.arg.llmAppIds
          .map((id) => configs.find((record) => record.llmAppId === id))
          .filter((record): record is AssistantRecord => record !== undefined && hasSlug(record));
        llmAppsAdapter.setAll(state.llmApps, records);
      })
      .addCase(getLlmAppConfig.fulfilled, (state, action) => {
        llmAppsAdapter.updateOne(state.llmApps, {
          id: action.meta.arg.slug,
          changes: { ...toAssistantSettings(action.payload), configLoaded: true },
        });
      })
      .addCase(uploadAssistantDocuments.pending, (state) => {
        state.uploadingDocuments = true;
      })
      .addCase(uploadAssistantDocuments.rejected, (state) => {
        state.uploadingDocuments = false;
      })
      .addCase(uploadAssistantDocuments.fulfilled, (state, action) => {
        state.uploadingDocuments = false;
        llmAppsAdapter.updateOne(state.llmApps, {
          id: action.meta.arg.llmAppSlug,
          changes: { uploadedDocuments: action.payload },
        });
      })
      .addCase(getAssistantDocuments.fulfilled, (state, action) => {
        llmAppsAdapter.updateOne(state.llmApps, {
          id: action.meta.arg.llmAppSlug,
          changes: { uploadedDocuments: action.payload },
        });
      })
      .addCase(deleteAssistantDocument.fulfilled, (state, action) => {
        const record = state.llmApps.entities[action.meta.arg.llmAppSlug];
        if (!record?.uploadedDocuments) return;
        const { documentId } = action.meta.arg;
        record.uploadedDocuments = record.uploadedDocuments.filter(
          (document) => (document as { id?: unknown } | null)?.id !== documentId,
        );
      })
      .addMatcher(isAnyOf(...loadingOperations.map((operation) => operation.pending)), (state) => {
        state.loading = true;
      })
      .addMatcher(
        isAnyOf(
          ...loadingOperations.map((operation) => operation.fulfilled),
          ...loadingOperations.map((operation) => operation.rejected),
        ),
        (state) => {
          state.loading = false;
        },
      );
  },
});

export const { cleanChatConfigs } = chatConfigsSlice.actions;
