import { appConfig } from '../config/index';
import { refreshLogin, refreshToken } from '../auth/sessionOperations';
import { store } from '../app/store';
import { createApiClient } from './client';
import { createFetchWithRefresh } from './fetchWithRefresh';
import { storeSession } from './storeSession';

export { buildContextHeaders } from './contextHeaders';
export { addDesktopHeaders } from './desktopHeaders';
export { buildQueryString } from './queryString';
export type { ApiError } from './errors';

// The store is read per request, so it may be created after these clients.
const session = storeSession(() => store, { refreshToken, refreshLogin });

export const lumentrixApi = createApiClient({ baseURL: appConfig.lumentrixApiHost, session });
export const iamApi = createApiClient({ baseURL: appConfig.iamApiHost, session });
export const connectApi = createApiClient({ baseURL: appConfig.connectHost, session });
export const datastoreApi = createApiClient({ baseURL: appConfig.datastoreApiHost, session });

export const fetchWithRefresh = createFetchWithRefresh(session);
