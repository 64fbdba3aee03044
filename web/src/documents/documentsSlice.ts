import { createEntityAdapter, createSlice, isAnyOf } from '@reduxjs/toolkit';
import type { RootState } from '../app/store/reducers';
import { toDocumentRecord, tokenCountOf, type DocumentRecord } from './documentRecord';
import { deleteDocument, disableDocument, enableDocument, getDocument, getDocuments, uploadDocuments } from './documentsOperations';

/** Records keyed by id, in the order of the last list answer, then additions. */
export const documentsAdapter = createEntityAdapter<DocumentRecord, string>({ selectId: (record) => record.id });

const initialState = documentsAdapter.getInitialState({
  total: 0,
  tokens: 0,
  /** The list read whose answer counts: the one asked last. */
  listRequestId: null as string | null,
  listLoading: false,
  documentLoading: false,
});

export type DocumentsState = typeof initialState;

const withId = (record: DocumentRecord) => record.id !== '';

export const documentsSlice = createSlice({
  name: 'documents',
  initialState,
  reducers: {},
  extraReducers: (builder) => {
    builder
      .addCase(getDocuments.pending, (state, action) => {
        state.listRequestId = action.meta.requestId;
        state.listLoading = true;
      })
      .addCase(getDocuments.fulfilled, (state, action) => {
        // An older read that answers after a newer one was asked is dropped.
        if (action.meta.requestId !== state.listRequestId) return;
        state.listLoading = false;
        if (!Array.isArray(action.payload?.items)) return;
        documentsAdapter.setAll(state, action.payload.items.map(toDocumentRecord).filter(withId));
        state.total = action.payload.total;
        state.tokens = action.payload.tokensCount;
      })
      .addCase(getDocuments.rejected, (state, action) => {
        if (action.meta.requestId === state.listRequestId) state.listLoading = false;
      })
      .addCase(uploadDocuments.fulfilled, (state, action) => {
        documentsAdapter.upsertMany(state, action.payload.map(toDocumentRecord).filter(withId));
      })
      .addCase(getDocument.pending, (state) => {
        state.documentLoading = true;
      })
      .addCase(getDocument.rejected, (state) => {
        state.documentLoading = false;
      })
      .addCase(enableDocument.fulfilled, (state, action) => {
        state.tokens += tokenCountOf(action.payload);
      })
      .addCase(disableDocument.fulfilled, (state, action) => {
        state.tokens -= tokenCountOf(action.payload);
      })
      .addCase(deleteDocument.fulfilled, (state, action) => {
        const record = state.entities[action.meta.arg.documentId];
        if (!record) return;
        if (record.enabled === true && record.status === 'CREATED') state.tokens -= record.tokenCount ?? 0;
        documentsAdapter.removeOne(state, record.id);
        state.total = Math.max(0, state.total - 1);
      })
      .addMatcher(isAnyOf(getDocument.fulfilled, enableDocument.fulfilled, disableDocument.fulfilled), (state, action) => {
        if (action.type === getDocument.fulfilled.type) state.documentLoading = false;
        const record = toDocumentRecord(action.payload);
        const id = record.id || action.meta.arg.documentId;
        documentsAdapter.upsertOne(state, { ...record, id });
      })
      .addMatcher(isAnyOf(enableDocument.pending, disableDocument.pending, deleteDocument.pending), (state, action) => {
        const record = state.entities[action.meta.arg.documentId];
        if (record) record.processing = true;
      })
      .addMatcher(isAnyOf(enableDocument.rejected, disableDocument.rejected, deleteDocument.rejected), (state, action) => {
        const record = state.entities[action.meta.arg.documentId];
        if (record) record.processing = false;
      });
  },
});

const selectors = documentsAdapter.getSelectors((state: RootState) => state.documents);

export const selectAllDocuments = selectors.selectAll;
export const selectDocumentById = selectors.selectById;

/** The documents of a conversation. */
export function selectConversationDocuments(state: RootState, conversationId: string): DocumentRecord[] {
  return selectAllDocuments(state).filter((record) => record.conversationId === conversationId);
}

/** The documents of an assistant that belong to no conversation. */
export function selectAssistantDocuments(state: RootState, llmAppId: string): DocumentRecord[] {
  return selectAllDocuments(state).filter((record) => record.llmAppId === llmAppId && !record.conversationId);
}
