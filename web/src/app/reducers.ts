import { combineReducers, type UnknownAction } from '@reduxjs/toolkit';
import { chatConfigsSlice } from '../assistants/chatConfigsSlice';
import { authSlice } from '../auth/authSlice';
import { isSignOut } from '../store/authActions';
import { historySlice } from '../chat/historySlice';
import { commandsSlice } from '../commands/commandsSlice';
import { documentsSlice } from '../documents/documentsSlice';
import { sourcesSlice } from '../sources/sourcesSlice';
import { userContextSlice } from '../user/userContextSlice';
import { integrationSlice } from '../store/integrationSlice';
import { loaderSlice } from '../store/loaderSlice';
import { mainSlice } from '../store/mainSlice';
import { notificationsSlice } from '../store/notificationsSlice';

/** The registry of the store's slices, by name. */
const slices = combineReducers({
  auth: authSlice.reducer,
  chatConfigs: chatConfigsSlice.reducer,
  commands: commandsSlice.reducer,
  documents: documentsSlice.reducer,
  history: historySlice.reducer,
  integration: integrationSlice.reducer,
  loader: loaderSlice.reducer,
  main: mainSlice.reducer,
  notifications: notificationsSlice.reducer,
  sources: sourcesSlice.reducer,
  userContext: userContextSlice.reducer,
});

export type RootState = ReturnType<typeof slices>;

// What belongs to the signed-in user; a sign-out starts these slices afresh (the user's context
// forgets its organization in its own slice).
const USER_SLICES = ['history', 'documents', 'sources', 'commands'] as const;

export function rootReducer(state: RootState | undefined, action: UnknownAction): RootState {
  if (state !== undefined && isSignOut(action)) {
    const kept = { ...state } as Partial<RootState>;
    for (const name of USER_SLICES) delete kept[name];
    return slices(kept as RootState, action);
  }
  return slices(state, action);
}
