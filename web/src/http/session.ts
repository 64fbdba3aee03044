import { joinInFlight } from '../shared/utils/inFlight';
import type { AppData } from './desktopHeaders';

/** What the API clients read from the session at the moment a request leaves. */
export interface SessionView {
  authenticated: boolean;
  accessToken?: string;
  desktopInfos?: AppData | null;
  channelType?: string | null;
  /** Identity-provider hint of the organization named by the address. */
  appOrganizationIdpAlias?: string;
  /** Identity-provider hint of the current organization. */
  organizationIdpAlias?: string;
}

export interface LoginHint {
  idpAlias?: string;
  channelType?: string | null;
}

/** The session as the API clients use it. */
export interface ApiSession {
  read(): SessionView;
  /** Runs auth/refreshToken; the new access token when it fulfilled, otherwise undefined. */
  refreshToken(): Promise<string | undefined>;
  /** Runs auth/refreshLogin. */
  refreshLogin(hint: LoginHint): Promise<void>;
}

/**
 * Joins concurrent refreshes: while one refresh runs, every further caller waits for it
 * instead of sending its own refresh request.
 */
export function sharedRefresh(refresh: () => Promise<string | undefined>): () => Promise<string | undefined> {
  const join = joinInFlight<string | undefined>();
  return () => join(() => refresh().catch(() => undefined));
}
