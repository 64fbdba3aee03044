import axios, { isAxiosError, type AxiosAdapter, type AxiosInstance, type InternalAxiosRequestConfig } from 'axios';
import { addDesktopHeaders } from './desktopHeaders';
import { toApiError } from './errors';
import type { ApiSession } from './session';

export const API_TIMEOUT_MS = 15_000;

/** Per-request marks of the refresh rule. */
interface RepairableConfig extends InternalAxiosRequestConfig {
  isRepetition?: boolean;
  refreshedToken?: string;
}

export interface ApiClientOptions {
  baseURL?: string;
  session: ApiSession;
  adapter?: AxiosAdapter;
}

/**
 * An HTTP client for one platform service: fixed headers, the session's bearer and desktop
 * headers on every request, one token refresh and repetition on 401, and the three error shapes.
 */
export function createApiClient({ baseURL, session, adapter }: ApiClientOptions): AxiosInstance {
  const client = axios.create({
    baseURL,
    timeout: API_TIMEOUT_MS,
    headers: { 'Cache-Control': 'no-store', Pragma: 'no-cache' },
    ...(adapter ? { adapter } : {}),
  });

  client.interceptors.request.use((config: RepairableConfig) => {
    const view = session.read();
    const bearer = config.refreshedToken ?? (view.authenticated ? view.accessToken : undefined);
    if (bearer) config.headers.set('Authorization', `Bearer ${bearer}`);
    addDesktopHeaders(view.desktopInfos, config.headers);
    return config;
  });

  client.interceptors.response.use(undefined, async (error: unknown) => {
    const config = isAxiosError(error) ? (error.config as RepairableConfig | undefined) : undefined;
    if (isAxiosError(error) && error.response?.status === 401 && config) {
      const view = session.read();
      const hint = { idpAlias: view.appOrganizationIdpAlias, channelType: view.channelType };
      if (view.authenticated && view.accessToken && !config.isRepetition) {
        config.isRepetition = true;
        const token = await session.refreshToken();
        if (token !== undefined) {
          config.refreshedToken = token;
          return client.request(config);
        }
      }
      await session.refreshLogin(hint).catch(() => undefined);
    }
    throw toApiError(error);
  });

  return client;
}
