import type { Organization } from './organization';

/** The profile answer of the identity-and-access API. */
export interface UserProfile {
  id?: string;
  userId?: string;
  email?: string;
  userLogin?: string;
  organizationId?: string;
  attributes?: Record<string, unknown>;
  /** Role names by resource name. */
  roles?: Record<string, string[]>;
  organization?: Organization;
  childOrganizations?: Organization[];
  [field: string]: unknown;
}

/** The signed-in user as the slice holds it. */
export interface AuthUser {
  organizationId: string;
  email: string;
  userId: string;
  id?: string;
  userLogin?: string;
  attributes?: Record<string, unknown>;
  roles?: Record<string, string[]>;
  appRoles?: string[];
  [field: string]: unknown;
}
