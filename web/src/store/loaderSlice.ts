import { createSlice, isAnyOf, isFulfilled, isPending, isRejected } from '@reduxjs/toolkit';
import { getBaseActionType } from '../shared/utils/actions';

/** Operations in progress, by base action type. */
export type LoaderState = Record<string, { active: true }>;

export const loaderSlice = createSlice({
  name: 'loader',
  initialState: {} as LoaderState,
  reducers: {},
  extraReducers: (builder) => {
    builder
      .addMatcher(isPending(), (state, action) => {
        state[getBaseActionType(action.type)] = { active: true };
      })
      .addMatcher(isAnyOf(isFulfilled(), isRejected()), (state, action) => {
        delete state[getBaseActionType(action.type)];
      });
  },
});

/** Whether a run of that asynchronous operation is in progress. */
export const selectInProgress = (state: { loader: LoaderState }, operation: { typePrefix: string }): boolean =>
  Boolean(state.loader[operation.typePrefix]);
