import { configureStore } from '@reduxjs/toolkit';
import { rootReducer } from './reducers';

/** A store with every slice in its initial state; asynchronous operations are its only middleware. */
export function createAppStore() {
  return configureStore({
    reducer: rootReducer,
    middleware: (getDefaultMiddleware) =>
      getDefaultMiddleware({ immutableCheck: false, serializableCheck: false, actionCreatorCheck: false }),
  });
}

export type AppStore = ReturnType<typeof createAppStore>;
export type AppDispatch = AppStore['dispatch'];
