/** The access-token claims the application reads. */
export interface TokenClaims {
  exp?: number;
  sub?: string;
  email?: string;
  organizationId?: string;
  [claim: string]: unknown;
}

const EXPIRY_MARGIN_SECONDS = 30;

/** The claims of a JSON Web Token, unverified; nothing when the token does not decode. */
export function decodeToken(token: unknown): TokenClaims | undefined {
  try {
    if (typeof token !== 'string') throw new TypeError('token is not a text');
    const part = token.split('.')[1];
    if (!part) throw new TypeError('token has no payload part');
    const binary = atob(part.replace(/-/g, '+').replace(/_/g, '/'));
    const bytes = Uint8Array.from(binary, (c) => c.charCodeAt(0));
    const claims: unknown = JSON.parse(new TextDecoder().decode(bytes));
    if (typeof claims !== 'object' || claims === null || Array.isArray(claims)) {
      throw new TypeError('token payload is not an object');
    }
    return claims as TokenClaims;
  } catch (error) {
    console.warn('Invalid token format:', error);
    return undefined;
  }
}

/** True when the token's expiry lies more than 30 seconds ahead. */
export function isTokenValid(token: unknown, nowMs: number = Date.now()): boolean {
  const exp = decodeToken(token)?.exp;
  if (typeof exp !== 'number' || exp === 0) return false;
  return exp > Math.floor(nowMs / 1000) + EXPIRY_MARGIN_SECONDS;
}
