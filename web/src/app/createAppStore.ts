import { configureStore, createListenerMiddleware } from '@reduxjs/toolkit';
import type { AppServices } from '../store/appServices';
import { writeOrganizationCookieOnChoice } from '../user/organizationCookieListener';
import { rootReducer } from './reducers';

/**
 * A store with every slice in its initial state; asynchronous operations and the listeners of
 * the organization choice are its middleware. `services` reach both as their extra argument.
 */
export function createAppStore(services: AppServices) {
  const listener = createListenerMiddleware({ extra: services });
  writeOrganizationCookieOnChoice(listener);
  return configureStore({
    reducer: rootReducer,
    middleware: (getDefaultMiddleware) =>
      getDefaultMiddleware({
        thunk: { extraArgument: services },
        immutableCheck: false,
        serializableCheck: false,
        actionCreatorCheck: false,
      }).prepend(listener.middleware),
  });
}
export type AppStore = ReturnType<typeof createAppStore>;
export type AppDispatch = AppStore['dispatch'];
