import { appConfig } from '../config';
import { connectApi, datastoreApi, fetchWithRefresh, iamApi, lumentrixApi } from '../http';
import { createAppStore } from './createAppStore';

/** The application's one store, created when the script loads. */
export const store = createAppStore({
  iamApi: () => iamApi,
  lumentrixApi: () => lumentrixApi,
  datastoreApi: () => datastoreApi,
  connectApi: () => connectApi,
  fetchWithRefresh: () => fetchWithRefresh,
  chatHosts: () => appConfig,
  filesHost: () => appConfig.lumentrixFilesHost,
});
