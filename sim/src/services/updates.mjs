import { sendJson } from '../http.mjs';

// The update server: the release manifest at "/desktop/update.json" and the packages a test
// has put there under "/desktop/packages/<name>". Without a manifest it answers 204 (no
// update). Test control, under "/__sim/updates":
//   PUT    /__sim/updates/manifest        JSON { status?, body? }: the next answers (a string
//                                        body is sent as it is, anything else as JSON)
//   POST   /__sim/updates/hold            JSON { hold, ms? }: hold manifest requests open, each
//                                        for `ms` milliseconds when given; releasing answers
//                                        the held ones
//   PUT    /__sim/updates/packages/<name> the raw body becomes that package; answers { url }
//   PUT    /__sim/updates/filled/<name>   JSON { bytes, declareLength? }: that package is `bytes`
//                                        zero bytes, made as they are sent (with a
//                                        Content-Length only when `declareLength`); answers { url }
//   PUT    /__sim/updates/manifest        JSON { fill: { bytes, declareLength? } } in place of a
//                                        body: the manifest is `bytes` blanks, made the same way
//   DELETE /__sim/updates                 back to 204, no packages, nothing held

const PREFIX = '/desktop/';
const CONTROL = '/__sim/updates';
const PACKAGE_NAME = /^[A-Za-z0-9._-]{1,100}$/;
const FILL_CHUNK = 64 * 1024;
const MAX_FILL = 4 * 1024 ** 3;

// `bytes` copies of `byte`, written as the client takes them; stops when the client hangs up.
function sendFill(res, { bytes, declareLength }, byte, type) {
  const headers = { 'Content-Type': type, 'Cache-Control': 'no-store' };
  if (declareLength) headers['Content-Length'] = bytes;
  res.writeHead(200, headers);
  const chunk = Buffer.alloc(FILL_CHUNK, byte);
  let left = bytes;
  const pump = () => {
    while (left > 0 && !res.destroyed) {
      const piece = left >= FILL_CHUNK ? chunk : chunk.subarray(0, left);
      left -= piece.length;
      if (!res.write(piece)) return res.once('drain', pump);
    }
    if (!res.destroyed) res.end();
    return undefined;
  };
  pump();
}

function readFill(fill) {
  if (!fill || !Number.isInteger(fill.bytes) || fill.bytes < 0 || fill.bytes > MAX_FILL) return undefined;
  return { bytes: fill.bytes, declareLength: fill.declareLength === true };
}

export function createUpdatesService({ baseUrl }) {
  let manifest = { status: 204 };
  let hold = false;
  let holdMs;
  const held = new Set();
  const packages = new Map();

  function answerManifest(res) {
    if (manifest.fill) return sendFill(res, manifest.fill, 0x20, 'application/json');
    if (manifest.status === 204 || manifest.body === undefined) {
      res.writeHead(manifest.status, { 'Cache-Control': 'no-store' });
      return res.end();
    }
    if (typeof manifest.body === 'string') {
      res.writeHead(manifest.status, { 'Content-Type': 'application/json', 'Cache-Control': 'no-store' });
      return res.end(manifest.body);
    }
    return sendJson(res, manifest.status, manifest.body);
  }

  function release() {
    for (const res of held) answerManifest(res);
    held.clear();
  }

  function handle({ req, res, url }) {
    if (req.method !== 'GET') return sendJson(res, 405, { message: 'only GET' });
    if (url.pathname === `${PREFIX}update.json`) {
      if (!hold) return answerManifest(res);
      held.add(res);
      const timer = holdMs && setTimeout(() => held.delete(res) && answerManifest(res), holdMs);
      res.on('close', () => {
        clearTimeout(timer);
        held.delete(res);
      });
      return undefined;
    }
    const name = url.pathname.slice(`${PREFIX}packages/`.length);
    if (url.pathname.startsWith(`${PREFIX}packages/`) && packages.has(name)) {
      const bytes = packages.get(name);
      if (!Buffer.isBuffer(bytes)) return sendFill(res, bytes, 0, 'application/octet-stream');
      res.writeHead(200, { 'Content-Type': 'application/octet-stream', 'Content-Length': bytes.length });
      return res.end(bytes);
    }
    return sendJson(res, 404, { message: `no update file at ${url.pathname}` });
  }

  function control({ req, res, url, body, fields }) {
    const route = `${req.method} ${url.pathname}`;
    if (route === `PUT ${CONTROL}/manifest`) {
      const status = fields?.status ?? 200;
      if (!Number.isInteger(status) || status < 100 || status > 599)
        return sendJson(res, 400, { message: 'invalid status' });
      const fill = fields?.fill === undefined ? undefined : readFill(fields.fill);
      if (fields?.fill !== undefined && !fill) return sendJson(res, 400, { message: 'invalid fill' });
      manifest = { status, body: fields?.body, fill };
      return sendJson(res, 200, manifest);
    }
    if (route === `POST ${CONTROL}/hold`) {
      hold = fields?.hold === true;
      holdMs = Number.isInteger(fields?.ms) && fields.ms > 0 ? fields.ms : undefined;
      if (!hold) release();
      return sendJson(res, 200, { hold, ms: holdMs });
    }
    if (req.method === 'PUT' && url.pathname.startsWith(`${CONTROL}/packages/`)) {
      const name = url.pathname.slice(`${CONTROL}/packages/`.length);
      if (!PACKAGE_NAME.test(name)) return sendJson(res, 400, { message: 'invalid package name' });
      packages.set(name, Buffer.from(body));
      return sendJson(res, 200, { url: `${baseUrl}${PREFIX}packages/${name}` });
    }
    if (req.method === 'PUT' && url.pathname.startsWith(`${CONTROL}/filled/`)) {
      const name = url.pathname.slice(`${CONTROL}/filled/`.length);
      if (!PACKAGE_NAME.test(name)) return sendJson(res, 400, { message: 'invalid package name' });
      const fill = readFill(fields);
      if (!fill) return sendJson(res, 400, { message: 'invalid fill' });
      packages.set(name, fill);
      return sendJson(res, 200, { url: `${baseUrl}${PREFIX}packages/${name}` });
    }
    if (route === `DELETE ${CONTROL}`) {
      manifest = { status: 204 };
      hold = false;
      holdMs = undefined;
      release();
      packages.clear();
      return sendJson(res, 200, {});
    }
    return sendJson(res, 404, { message: `no route ${route}` });
  }

  return { name: 'updates', prefix: PREFIX, handle, control, controlPrefix: CONTROL };
}
