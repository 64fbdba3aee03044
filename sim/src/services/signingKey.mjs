import { randomUUID } from 'node:crypto';
import { exportJWK, generateKeyPair, jwtVerify } from 'jose';

// The identity server's token signing key, made anew at every start.
export async function createSigningKey() {
  const { privateKey, publicKey } = await generateKeyPair('RS256', { extractable: true });
  const jwk = { ...(await exportJWK(privateKey)), kid: randomUUID(), alg: 'RS256', use: 'sig' };
  return { jwk, publicKey };
}

/** Verifies a JWT access token of this identity server; resolves to its claims or rejects. */
export async function verifyAccessToken(signingKey, issuer, token) {
  const { payload } = await jwtVerify(token, signingKey.publicKey, {
    issuer,
    algorithms: ['RS256'],
    typ: 'at+jwt',
  });
  return payload;
}
