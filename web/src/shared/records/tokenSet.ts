/** The three tokens of a session; a stored set may lack the refresh or ID token. */
export interface TokenSet {
  accessToken: string;
  refreshToken?: string;
  idToken?: string;
}
