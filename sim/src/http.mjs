import { MultipartError, parseMultipart, partSummary } from './multipart.mjs';

// Small answer and body helpers shared by the simulator's routes and services.

export async function readBody(req) {
  const chunks = [];
  for await (const chunk of req) chunks.push(chunk);
  return Buffer.concat(chunks);
}

export function sendJson(res, status, value) {
  const text = JSON.stringify(value);
  res.writeHead(status, {
    'Content-Type': 'application/json; charset=utf-8',
    'Content-Length': Buffer.byteLength(text),
    'Cache-Control': 'no-store',
  });
  res.end(text);
}

export function sendHtml(res, status, html) {
  res.writeHead(status, {
    'Content-Type': 'text/html; charset=utf-8',
    'Content-Length': Buffer.byteLength(html),
    'Cache-Control': 'no-store',
  });
  res.end(html);
}

/** The match of `pattern` in `path` with its groups percent-decoded; null where a group does not decode. */
export function decodedMatch(pattern, path) {
  try {
    return pattern.exec(path).map((part, index) => (index === 0 ? part : decodeURIComponent(part)));
  } catch {
    return null;
  }
}

export function escapeHtml(text) {
  return String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

/** The body as the log and the services see it: parsed JSON, form or multipart parts, else text, else null. */
export function decodeBody(headers, body) {
  if (body.length === 0) return null;
  const type = (headers['content-type'] ?? '').split(';')[0].trim().toLowerCase();
  const text = body.toString('utf8');
  if (type === 'application/json') {
    try {
      return JSON.parse(text);
    } catch {
      return text;
    }
  }
  if (type === 'multipart/form-data') {
    try {
      return { parts: parseMultipart(headers['content-type'], body).map(partSummary) };
    } catch (error) {
      if (error instanceof MultipartError) return { multipartError: error.message };
      throw error;
    }
  }
  if (type === 'application/x-www-form-urlencoded') {
    return Object.fromEntries(new URLSearchParams(text));
  }
  return text;
}
