import { configureStore } from '@reduxjs/toolkit';
import type { AppServices } from '../store/appServices';
import { rootReducer } from './reducers';

/**
 * A store with every slice in its initial state; asynchronous operations are its only middleware.
 * `services` reach the operations as their extra argument.
 */
export function createAppStore(services: AppServices) {
  return configureStore({
    reducer: rootReducer,
    middleware: (getDefaultMiddleware) =>
      getDefaultMiddleware({
        thunk: { extraArgument: services },
        immutableCheck: false,
        serializableCheck: false,
        actionCreatorCheck: false,
      }),
  });
}

export type AppStore = ReturnType<typeof createAppStore>;
export type AppDispatch = AppStore['dispatch'];
