/** An organization as the identity-and-access API answers it. */
export interface Organization {
  id?: string;
  slug?: string;
  name?: string;
  keycloakIdpAlias?: string;
  [field: string]: unknown;
}
