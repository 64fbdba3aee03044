import { isAllowedOrigin } from './origins.mjs';

// Every header the web clients send: the fixed client headers, the bearer token, the
// profile request's upper-case headers, the context headers, the connector call's connector
// header and the desktop headers.
export const ALLOWED_HEADERS = [
  'Authorization',
  'Cache-Control',
  'Content-Type',
  'Pragma',
  'Accept',
  'Accept-Language',
  'X-TOVRA-USER-ORGANIZATION-ID',
  'x-tovra-organization-id',
  'x-tovra-user-id',
  'x-tovra-response-format',
  'x-tovra-conversation-id',
  'x-tovra-user-email',
  'x-tovra-user-attrs',
  'x-tovra-resource-access',
  'x-tovra-installed-connector-id',
  'x-tovra-desktop-version',
  'x-tovra-desktop-os-name',
  'x-tovra-desktop-os-version',
  'x-tovra-desktop-os-type',
  'x-tovra-desktop-mac-address',
  'x-tovra-desktop-username',
];

const ALLOWED_METHODS = 'GET, HEAD, POST, PUT, PATCH, DELETE, OPTIONS';
const EXPOSED_HEADERS = 'x-tovra-conversation-id';

/** Sets the CORS answer headers for an allowed Origin; returns whether it was allowed. */
export function applyCors(req, res) {
  const origin = req.headers.origin;
  if (!origin || !isAllowedOrigin(origin)) return false;
  res.setHeader('Access-Control-Allow-Origin', origin);
  res.setHeader('Access-Control-Allow-Credentials', 'true');
  res.setHeader('Access-Control-Expose-Headers', EXPOSED_HEADERS);
  res.setHeader('Vary', 'Origin');
  return true;
}

export function isPreflight(req) {
  return req.method === 'OPTIONS' && req.headers['access-control-request-method'] !== undefined;
}

/** Answers a preflight: 204 with the allowed methods and headers, or 403 for another origin. */
export function answerPreflight(req, res, allowed) {
  if (!allowed) {
    res.writeHead(403).end();
    return;
  }
  res.setHeader('Access-Control-Allow-Methods', ALLOWED_METHODS);
  res.setHeader('Access-Control-Allow-Headers', ALLOWED_HEADERS.join(', '));
  res.setHeader('Access-Control-Max-Age', '600');
  res.writeHead(204).end();
}
