import { createEntityAdapter, createSlice, isAnyOf } from '@reduxjs/toolkit';
import type { RootState } from '../store/storeTypes';
import { toDocumentRecord, tokenCountOf, type DocumentRecord } from './documentRecord';
import {
  deleteDocument,
  disableDocument,
  enableDocument,
  getDocument,
  getDocuments,
  uploadDocuments,
  type GetDocumentsArgs,
} from './documentsOperations';

/** Records keyed by id, in the order of the last list answer, then additions. */
const documentsAdapter = createEntityAdapter<DocumentRecord, string>({ selectId: (record) => record.id });

const initialState = documentsAdapter.getInitialState({
  total: 0,
  tokens: 0,
  /** How many list reads have been asked; each read's place in that order is its number. */
  listAsked: 0,
  /** The list reads on their way, by request id, with their numbers. */
  listReads: {} as Record<string, number>,
  /** The number of the read whose answer is shown. */
  listShown: 0,
  /** The query of the read asked last: an answer to another one is out of date. */
  listQuery: '',
  /** The number of reads asked when an enable, disable or delete last succeeded: earlier ones may not know of it. */
  listChangedAt: 0,
  /** The enables, disables and deletes under way, by document id. */
  operations: {} as Record<string, number>,
  listLoading: false,
  documentLoading: false,
});

export type DocumentsState = typeof initialState;

const withId = (record: DocumentRecord) => record.id !== '';

const queryOf = ({ conversationId, llmAppId, organizationId, page, userId }: GetDocumentsArgs) =>
  JSON.stringify([conversationId, llmAppId, organizationId, page, userId]);

const isProcessing = (state: DocumentsState, id: string) => (state.operations[id] ?? 0) > 0;

/** Ends a read: its answer counts when it is the newest of the list asked last, and no change came after it was asked. */
function endListRead(state: DocumentsState, requestId: string, query: string): boolean {
  const number = state.listReads[requestId] ?? 0;
  delete state.listReads[requestId];
  state.listLoading = Object.keys(state.listReads).length > 0;
  if (number <= state.listShown || number <= state.listChangedAt || query !== state.listQuery) return false;
  state.listShown = number;
  return true;
}

export const documentsSlice = createSlice({
  name: 'documents',
  initialState,
  reducers: {},
  extraReducers: (builder) => {
    builder
      .addCase(getDocuments.pending, (state, action) => {
        state.listAsked += 1;
        state.listReads[action.meta.requestId] = state.listAsked;
        state.listQuery = queryOf(action.meta.arg);
        state.listLoading = true;
      })
      .addCase(getDocuments.fulfilled, (state, action) => {
        if (!endListRead(state, action.meta.requestId, queryOf(action.meta.arg))) return;
        const records = action.payload.items.map(toDocumentRecord).filter(withId);
        documentsAdapter.setAll(
          state,
          records.map((record) => ({ ...record, processing: isProcessing(state, record.id) })),
        );
        state.total = action.payload.total;
        state.tokens = action.payload.tokensCount;
      })
      .addCase(getDocuments.rejected, (state, action) => {
        endListRead(state, action.meta.requestId, queryOf(action.meta.arg));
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
      // An operation's end comes before the record it answers, so that the record knows it.
      .addMatcher(isAnyOf(enableDocument.pending, disableDocument.pending, deleteDocument.pending), (state, action) => {
        const { documentId } = action.meta.arg;
        state.operations[documentId] = (state.operations[documentId] ?? 0) + 1;
        const record = state.entities[documentId];
        if (record) record.processing = true;
      })
      .addMatcher(
        isAnyOf(
          enableDocument.fulfilled,
          disableDocument.fulfilled,
          deleteDocument.fulfilled,
          enableDocument.rejected,
          disableDocument.rejected,
          deleteDocument.rejected,
        ),
        (state, action) => {
          const { documentId } = action.meta.arg;
          const left = (state.operations[documentId] ?? 1) - 1;
          if (left > 0) state.operations[documentId] = left;
          else delete state.operations[documentId];
          if (action.meta.requestStatus === 'fulfilled') state.listChangedAt = state.listAsked;
          const record = state.entities[documentId];
          if (record) record.processing = left > 0;
        },
      )
      .addMatcher(
        isAnyOf(getDocument.fulfilled, enableDocument.fulfilled, disableDocument.fulfilled),
        (state, action) => {
          if (action.type === getDocument.fulfilled.type) state.documentLoading = false;
          const record = toDocumentRecord(action.payload);
          const id = record.id || action.meta.arg.documentId;
          documentsAdapter.upsertOne(state, { ...record, id, processing: isProcessing(state, id) });
        },
      );
  },
});

const selectors = documentsAdapter.getSelectors((state: RootState) => state.documents);

export const selectAllDocuments = selectors.selectAll;

/** The documents of a conversation. */
export function selectConversationDocuments(state: RootState, conversationId: string): DocumentRecord[] {
  return selectAllDocuments(state).filter((record) => record.conversationId === conversationId);
}

/** The documents of an assistant that belong to no conversation. */
export function selectAssistantDocuments(state: RootState, llmAppId: string): DocumentRecord[] {
  return selectAllDocuments(state).filter((record) => record.llmAppId === llmAppId && !record.conversationId);
}
