import type { SessionServices } from '../store/appServices';
import { joinInFlight } from '../shared/utils/inFlight';
import type { TokenSet } from '../shared/records/tokenSet';

/** The services of one store: the given ones, with one refresh in flight at a time. */
export function sessionServices(given: Partial<SessionServices> = {}): Partial<SessionServices> {
  return { joinRefresh: joinInFlight<TokenSet>(), ...given };
}
