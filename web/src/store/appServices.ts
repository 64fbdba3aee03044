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

type ClientName = 'lumentrixApi' | 'iamApi' | 'datastoreApi' | 'connectApi';

const CLIENT_NAMES: Record<ClientName, string> = {
  lumentrixApi: 'assistant API',
  iamApi: 'identity-and-access API',
  datastoreApi: 'document-store API',
  connectApi: 'connect API',
};

function clientOf(extra: Partial<AppServices>, name: ClientName): AxiosInstance {
  const client = extra[name];
  if (!client) throw new Error(`No ${CLIENT_NAMES[name]} client`);
  return client();
}

/** The assistant API client, from the operations' extra argument. */
export const lumentrixApiOf = (extra: Partial<AppServices>) => clientOf(extra, 'lumentrixApi');

/** The identity-and-access API client, from the operations' extra argument. */
export const iamApiOf = (extra: Partial<AppServices>) => clientOf(extra, 'iamApi');

/** The document-store API client, from the operations' extra argument. */
export const datastoreApiOf = (extra: Partial<AppServices>) => clientOf(extra, 'datastoreApi');

/** The connect API client, from the operations' extra argument. */
export const connectApiOf = (extra: Partial<AppServices>) => clientOf(extra, 'connectApi');
