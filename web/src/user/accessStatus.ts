import { ChannelType } from '../shared/channelType';
import { hasChatAccess } from './chatAccess';

export type AccessStatus = 'pending' | 'success' | 'error' | 'forbidden' | 'sessionNotSaved';

/** What the access gate reads. */
export interface AccessFacts {
  channelType: ChannelType | null;
  authenticated: boolean;
  isPublic: boolean | null;
  error: boolean;
  loginError: boolean;
  loginPending: boolean;
  logoutPending: boolean;
  loading: boolean;
  organizationId?: string;
  /** The id of the user's own organization, as the profile named it. */
  ownOrganizationId?: string;
  roles: unknown;
  /** Why the session could not be stored, when it could not. */
  saveFailure?: string | null;
}

const present = (id: string | undefined) => typeof id === 'string' && id !== '';

/**
 * The access gate's status, first rule that applies. Without a current organization a known
 * failure, or a signed-in user whose profile named no organization, is an error instead of an
 * endless wait; a session that cannot be stored is said, not waited on.
 */
export function accessStatus(facts: AccessFacts): AccessStatus {
  const { channelType, authenticated, isPublic } = facts;
  if (channelType === null) return 'pending';
  if (facts.saveFailure) return 'sessionNotSaved';
  if (channelType !== ChannelType.DESKTOP && channelType !== ChannelType.WEB && isPublic !== true && !authenticated) {
    return 'success';
  }
  if (facts.loginPending || facts.loading || facts.logoutPending) return 'pending';
  if (!present(facts.organizationId)) {
    if (facts.loginError || facts.error) return 'error';
    if (authenticated && !present(facts.ownOrganizationId)) return 'error';
    return 'pending';
  }
  if (facts.loginError || facts.error) return 'error';
  if (isPublic !== true && !hasChatAccess(facts.roles)) return 'forbidden';
  return 'success';
}
