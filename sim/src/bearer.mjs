import { sendJson } from './http.mjs';

// The services' check of the `Authorization: Bearer` access token the identity server issued.

const bearerToken = (headers) => /^Bearer (\S+)$/.exec(headers.authorization ?? '')?.[1];

/** The claims of the request's bearer token; null for no header, another scheme, a token not signed here or expired. */
export async function bearerClaims(identity, headers) {
  const token = bearerToken(headers);
  if (!token) return null;
  return (await identity.verifyAccessToken(token).catch(() => undefined)) ?? null;
}

/** The answer to a request without a valid token: 401 with "Unauthorized" under the service's error field. */
export function sendUnauthorized(res, errorField = 'message') {
  sendJson(res, 401, { [errorField]: 'Unauthorized' });
}

/**
 * A service's bearer check: resolves to `{ claims }`, or to undefined once it has answered 401.
 * With `optional`, a request that sends no `Authorization` header passes with null claims (the
 * reads open to the signed-out); one that sends the header needs a valid token all the same.
 */
export async function checkBearer(identity, { req, res }, { optional = false, errorField = 'message' } = {}) {
  const claims = await bearerClaims(identity, req.headers);
  if (claims || (optional && req.headers.authorization === undefined)) return { claims };
  sendUnauthorized(res, errorField);
  return undefined;
}
