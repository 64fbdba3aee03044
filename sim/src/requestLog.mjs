import { decodeBody } from './http.mjs';

/** One recorded request: method, path, query (name -> value, or list when repeated), headers, body. */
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
