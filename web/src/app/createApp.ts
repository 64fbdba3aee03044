import type { AxiosInstance } from 'axios';
import { refreshLogin, refreshToken } from '../auth/sessionOperations';
import { getAuthConfig } from '../auth/authConfig';
import { createTokenStorage } from '../auth/tokenStorage';
import { appConfig, type AppConfig } from '../config';
import { createApiClient } from '../http/client';
import { createFetchWithRefresh, type FetchWithRefresh } from '../http/fetchWithRefresh';
import { storeSession } from '../http/storeSession';
import { isDesktop } from '../shared/desktop';
import { nativeCommands } from '../shared/nativeCommands';
import type { TokenSet } from '../shared/records/tokenSet';
import { joinInFlight } from '../shared/utils/inFlight';
import { createAppStore, type AppStore } from './createAppStore';

/** The plain request, without bearer or refresh. */
const plainFetch: typeof fetch = (...args) => globalThis.fetch(...args);

/** The application's services and its one store, built together. */
export interface App {
  store: AppStore;
  lumentrixApi: AxiosInstance;
  iamApi: AxiosInstance;
  connectApi: AxiosInstance;
  datastoreApi: AxiosInstance;
  fetchWithRefresh: FetchWithRefresh;
}

/**
 * The composition root: the API clients over the store's session, and the store whose
 * operations use those clients and the configuration's identity server, resource and cookie.
 */
export function createApp(config: AppConfig = appConfig): App {
  // The session reads the store, which is declared below, only when a request leaves.
  const session = storeSession(() => store, { refreshToken, refreshLogin });
  const lumentrixApi = createApiClient({ baseURL: config.lumentrixApiHost, session });
  const iamApi = createApiClient({ baseURL: config.iamApiHost, session });
  const connectApi = createApiClient({ baseURL: config.connectHost, session });
  const datastoreApi = createApiClient({ baseURL: config.datastoreApiHost, session });
  const fetchWithRefresh = createFetchWithRefresh(session);
  const authConfig = getAuthConfig(config);
  const organizationCookie = { name: config.organizationCookieName, domain: config.domain };
  const store: AppStore = createAppStore({
    iamApi: () => iamApi,
    authConfig: () => authConfig,
    authorizationResource: () => config.authorizationResource,
    organizationCookie: () => organizationCookie,
    lumentrixApi: () => lumentrixApi,
    datastoreApi: () => datastoreApi,
    connectApi: () => connectApi,
    fetchWithRefresh: () => fetchWithRefresh,
    chatHosts: () => config,
    filesHost: () => config.lumentrixFilesHost,
    fetch: () => plainFetch,
    joinRefresh: joinInFlight<TokenSet>(),
    tokenStorage: createTokenStorage({
      isDesktop,
      native: nativeCommands(),
      local: localStorage,
      key: config.authorizationCookieName ?? '',
    }),
  });
  return { store, lumentrixApi, iamApi, connectApi, datastoreApi, fetchWithRefresh };
}
