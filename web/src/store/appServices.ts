import type { AxiosInstance } from 'axios';
import type { SessionServices } from '../auth/sessionServices';
import type { ChatServices } from '../chat/chatServices';
import type { FilesServices } from '../sources/sourcesServices';

/** The API clients that the store's operations use, read when used. */
export interface AppServices extends SessionServices, Partial<ChatServices>, Pick<FilesServices, 'filesHost'> {
  lumentrixApi: () => AxiosInstance;
  datastoreApi?: () => AxiosInstance;
  connectApi?: () => AxiosInstance;
}

/** The assistant API client, from the operations' extra argument. */
export function lumentrixApiOf(extra: unknown): AxiosInstance {
  const lumentrixApi = (extra as Partial<AppServices> | undefined)?.lumentrixApi;
  if (!lumentrixApi) throw new Error('No assistant API client');
  return lumentrixApi();
}

/** The identity-and-access API client, from the operations' extra argument. */
export function iamApiOf(extra: unknown): AxiosInstance {
  const iamApi = (extra as Partial<AppServices> | undefined)?.iamApi;
  if (!iamApi) throw new Error('No identity-and-access API client');
  return iamApi();
}

/** The document-store API client, from the operations' extra argument. */
export function datastoreApiOf(extra: unknown): AxiosInstance {
  const datastoreApi = (extra as Partial<AppServices> | undefined)?.datastoreApi;
  if (!datastoreApi) throw new Error('No document-store API client');
  return datastoreApi();
}

/** The connect API client, from the operations' extra argument. */
export function connectApiOf(extra: unknown): AxiosInstance {
  const connectApi = (extra as Partial<AppServices> | undefined)?.connectApi;
  if (!connectApi) throw new Error('No connect API client');
  return connectApi();
}
