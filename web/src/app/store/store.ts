import { appConfig } from '../../config';
import { datastoreApi, fetchWithRefresh, iamApi, lumentrixApi } from '../../config/api';
import { createAppStore } from './createAppStore';

/** The application's one store, created when the script loads. */
export const store = createAppStore({
  iamApi: () => iamApi,
  lumentrixApi: () => lumentrixApi,
  datastoreApi: () => datastoreApi,
  fetchWithRefresh: () => fetchWithRefresh,
  chatHosts: () => appConfig,
  filesHost: () => appConfig.lumentrixFilesHost,
});
