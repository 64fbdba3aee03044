import type { AxiosInstance } from 'axios';
import type { FetchWithRefresh } from '../http/fetchWithRefresh';
import type { TokenSet } from '../shared/records/tokenSet';

/** The identity server as the sign-in addresses and token requests need it. */
export interface AuthConfig {
  clientId?: string;
  realm?: string;
  /** Base address of the identity server, without a trailing slash. */
  url?: string;
}

/** What the session operations take from the store: the API clients, read when used, and the refresh in flight. */
export interface SessionServices {
  iamApi: () => AxiosInstance;
  authConfig: () => AuthConfig;
  /** The resource whose roles of the profile are the application's roles. */
  authorizationResource: () => string | undefined;
  /** Every token refresh of the store joins the one in flight. */
  joinRefresh: (start: () => Promise<TokenSet>) => Promise<TokenSet>;
}

export interface ChatHosts {
  lumentrixApiHost?: string;
  lumentrixWorkflowGatewayApiHost?: string;
}

/** What the chat request takes from the store's services, read when used. */
export interface ChatServices {
  fetchWithRefresh: () => FetchWithRefresh;
  /** The plain request of a public assistant. */
  fetch: () => typeof fetch;
  chatHosts: () => ChatHosts;
}

/** Where the session's tokens are kept. */
export interface TokenStorage {
  saveTokens(tokens: TokenSet): Promise<void>;
  /** Never fails: an unreadable store counts as no session. */
  loadTokens(): Promise<TokenSet | undefined>;
  /** Started, not awaited; its outcome is ignored. */
  clearTokens(): void;
}

/** What the header check takes from the store's services, read when used. */
export interface FilesServices {
  /** The plain request (no bearer, no desktop or context headers). */
  fetch: () => typeof fetch;
  filesHost: () => string | undefined;
}

/** The organization cookie's name and domain; no cookie is written without a name. */
export interface OrganizationCookieConfig {
  name?: string;
  domain?: string;
}

/** The API clients and services that the store's operations use, read when used. */
export interface AppServices extends SessionServices, ChatServices, FilesServices {
  organizationCookie: () => OrganizationCookieConfig;
  tokenStorage: TokenStorage;
  lumentrixApi: () => AxiosInstance;
  datastoreApi: () => AxiosInstance;
  connectApi: () => AxiosInstance;
}

/** The assistant API client, from the operations' extra argument. */
export const lumentrixApiOf = (extra: AppServices) => extra.lumentrixApi();

/** The identity-and-access API client, from the operations' extra argument. */
export const iamApiOf = (extra: AppServices) => extra.iamApi();

/** The document-store API client, from the operations' extra argument. */
export const datastoreApiOf = (extra: AppServices) => extra.datastoreApi();

/** The connect API client, from the operations' extra argument. */
export const connectApiOf = (extra: AppServices) => extra.connectApi();
