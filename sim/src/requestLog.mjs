import { decodeBody } from './http.mjs';

const JSON_HEADERS = new Set(['x-tovra-user-attrs', 'x-tovra-resource-access']);

/** A context or desktop header's value as the platform reads it: JSON ones parsed, the others percent-decoded. */
export function readContextHeader(name, value) {
  try {
    return JSON_HEADERS.has(name) ? JSON.parse(value) : decodeURIComponent(value);
  } catch {
    return value;
  }
}

/** The request's `x-tovra-*` headers, read as the platform reads them. */
function contextOf(headers) {
  const context = {};
  for (const [name, value] of Object.entries(headers)) {
    if (name.startsWith('x-tovra-') && typeof value === 'string') context[name] = readContextHeader(name, value);
  }
  return context;
}

/**
 * One recorded request: method, path, query (name -> value, or list when repeated), headers,
 * the context headers read back (`context`), body.
 */
export function toLogEntry(req, url, body) {
  const query = {};
  for (const [name, value] of url.searchParams) {
    if (!(name in query)) query[name] = value;
    else query[name] = [].concat(query[name], value);
  }
  return {
    time: new Date().toISOString(),
    method: req.method,
    path: url.pathname,
    query,
    headers: { ...req.headers },
    context: contextOf(req.headers),
    body: decodeBody(req.headers, body),
  };
}

export function createRequestLog() {
  let entries = [];
  return {
    add(entry) {
      entries.push(entry);
    },
    list() {
      return entries;
    },
    clear() {
      entries = [];
    },
  };
}
