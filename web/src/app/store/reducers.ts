import { combineReducers } from '@reduxjs/toolkit';
import { chatConfigsSlice } from '../../assistants/chatConfigsSlice';
import { authSlice } from '../../auth/authSlice';
import { historySlice } from '../../chat/historySlice';
import { commandsSlice } from '../../commands/commandsSlice';
import { documentsSlice } from '../../documents/documentsSlice';
import { sourcesSlice } from '../../sources/sourcesSlice';
import { userContextSlice } from '../../user/userContextSlice';
import { integrationSlice } from './integrationSlice';
import { loaderSlice } from './loaderSlice';
import { mainSlice } from './mainSlice';
import { notificationsSlice } from './notificationsSlice';

/** The registry of the store's slices, by name. */
export const rootReducer = combineReducers({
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

export type RootState = ReturnType<typeof rootReducer>;
