import { createHash } from 'node:crypto';

// A multipart/form-data body split into its parts, by the boundary of its Content-Type.

export class MultipartError extends Error {}

function boundaryOf(contentType) {
  const match = /;\s*boundary=(?:"([^"]+)"|([^\s;]+))/i.exec(contentType ?? '');
  const boundary = match?.[1] ?? match?.[2];
  if (!boundary) throw new MultipartError('multipart body without a boundary');
  return boundary;
}

function headersOf(block) {
  const headers = {};
  for (const line of block.split('\r\n')) {
    const colon = line.indexOf(':');
    if (colon > 0) headers[line.slice(0, colon).trim().toLowerCase()] = line.slice(colon + 1).trim();
  }
  return headers;
}

function dispositionParameter(disposition, name) {
  const match = new RegExp(`;\\s*${name}="([^"]*)"`, 'i').exec(disposition ?? '');
  return match?.[1];
}

/** The parts as { name, filename, type, data (Buffer) }; a body that does not parse throws. */
export function parseMultipart(contentType, body) {
  const delimiter = Buffer.from(`--${boundaryOf(contentType)}`);
  const parts = [];
  let start = body.indexOf(delimiter);
  if (start < 0) throw new MultipartError('multipart body without its boundary');
  for (;;) {
    const afterDelimiter = start + delimiter.length;
    if (body.subarray(afterDelimiter, afterDelimiter + 2).toString() === '--') return parts;
    const headerStart = afterDelimiter + 2;
    const headerEnd = body.indexOf('\r\n\r\n', headerStart);
    if (headerEnd < 0) throw new MultipartError('multipart part without headers');
    const next = body.indexOf(Buffer.concat([Buffer.from('\r\n'), delimiter]), headerEnd + 4);
    if (next < 0) throw new MultipartError('multipart body not closed');
    const headers = headersOf(body.subarray(headerStart, headerEnd).toString('utf8'));
    const disposition = headers['content-disposition'];
    parts.push({
      name: dispositionParameter(disposition, 'name'),
      filename: dispositionParameter(disposition, 'filename'),
      type: headers['content-type'],
      data: body.subarray(headerEnd + 4, next),
    });
    start = next + 2;
  }
}

/**
 * The file parts named "documents" of an upload as { files }, or { refused } with the 400 answer
 * for a body that does not parse or holds none.
 */
export function readDocumentParts(req, body) {
  let parts;
  try {
    parts = parseMultipart(req.headers['content-type'], body);
  } catch (error) {
    if (error instanceof MultipartError) return { refused: [400, { message: error.message }] };
    throw error;
  }
  const files = parts.filter((part) => part.name === 'documents' && part.filename !== undefined);
  if (files.length === 0) return { refused: [400, { message: 'No documents part' }] };
  return { files };
}

/** What the request log keeps of a part: its name, file name, type, size and SHA-256. */
export function partSummary(part) {
  return {
    name: part.name,
    filename: part.filename,
    type: part.type,
    size: part.data.length,
    sha256: createHash('sha256').update(part.data).digest('hex'),
  };
}
