import { createEntityAdapter, createSlice } from '@reduxjs/toolkit';
import type { RootState } from '../store/storeTypes';
import type { SourceEntry } from './sourceRecords';
import { getCitation, getSources } from './sourcesOperations';

const adapter = createEntityAdapter<SourceEntry, string>({ selectId: (entry) => entry.queryExecutionId });

function entryOf(state: ReturnType<typeof adapter.getInitialState>, queryExecutionId: string): SourceEntry {
  const existing = state.entities[queryExecutionId];
  if (existing) return existing;
  adapter.addOne(state, { queryExecutionId });
  return state.entities[queryExecutionId];
}

export const sourcesSlice = createSlice({
  name: 'sources',
  initialState: adapter.getInitialState(),
  reducers: {},
  extraReducers: (builder) => {
    builder
      .addCase(getSources.fulfilled, (state, action) => {
        entryOf(state, action.meta.arg.queryExecutionId).sources = action.payload;
      })
      .addCase(getCitation.fulfilled, (state, action) => {
        const entry = entryOf(state, action.meta.arg.queryExecutionId);
        entry.citations = {
          ...entry.citations,
          [action.meta.arg.sourcePosition]: action.payload
            ? { ...action.payload, disabled: false }
            : { disabled: true },
        };
      })
      .addCase(getCitation.rejected, (state, action) => {
        const entry = entryOf(state, action.meta.arg.queryExecutionId);
        entry.citations = { ...entry.citations, [action.meta.arg.sourcePosition]: { disabled: true } };
      });
  },
});

const selectors = adapter.getSelectors((state: RootState) => state.sources);

/** The source entry of a query execution, when there is one. */
export const selectSourceEntry = (state: RootState, queryExecutionId: string | undefined): SourceEntry | undefined =>
  queryExecutionId === undefined ? undefined : selectors.selectById(state, queryExecutionId);
