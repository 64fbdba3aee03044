import { createAsyncThunk } from '@reduxjs/toolkit';
import type { AppDispatch, RootState } from './storeTypes';
import type { AppServices } from './appServices';

/** `createAsyncThunk` with the store's state, dispatch and services (the extra argument) typed. */
export const createAppThunk = createAsyncThunk.withTypes<{
  state: RootState;
  dispatch: AppDispatch;
  extra: AppServices;
}>();
