import type { AxiosInstance } from 'axios';
import { joinInFlight } from '../shared/utils/inFlight';
import type { TokenSet } from '../shared/records/tokenSet';

/** What the session operations take from the store: the API clients, read when used, and the refresh in flight. */
export interface SessionServices {
  iamApi: () => AxiosInstance;
  /** Every token refresh of the store joins the one in flight. */
  joinRefresh: (start: () => Promise<TokenSet>) => Promise<TokenSet>;
}

/** The services of one store: the given ones, with one refresh in flight at a time. */
export function sessionServices(given: Partial<SessionServices> = {}): Partial<SessionServices> {
  return { joinRefresh: joinInFlight<TokenSet>(), ...given };
}
