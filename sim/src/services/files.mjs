import { sendJson } from '../http.mjs';
import { switchedStatus } from '../switches.mjs';
import { SOURCE_PAGES } from '../sourcesData.mjs';
import { PAGES } from './sourcePages.mjs';

// The file-header service: what the server of an address declares (frame policy, media type),
// for the source pages served here; other addresses are unknown. Also serves those pages and
// keeps the reports of the framed page.

const HEADERS = '/files/v1/headers';
const REPORT = `${SOURCE_PAGES}report`;

export function createFilesService({ baseUrl, switches }) {
  const reports = [];
  const pageOf = (pathname) =>
    pathname.startsWith(SOURCE_PAGES) ? PAGES[pathname.slice(SOURCE_PAGES.length)] : undefined;

  function page({ res, url }) {
    const found = pageOf(url.pathname);
    if (!found) return sendJson(res, 404, { message: 'Not found' });
    // Without a content type of its own, node would send none either.
    res.writeHead(200, { ...found.headers, 'Content-Length': found.body.length, 'Cache-Control': 'no-store' });
    res.end(found.body);
  }

  function headers({ res, url }) {
    const mode = switches.get('headers');
    if (mode === 'hang') return;
    const status = switchedStatus(switches, 'headers');
    if (status !== undefined) return sendJson(res, status, { message: 'Simulated failure' });
    const address = URL.parse(url.searchParams.get('url') ?? '');
    const found = address && address.origin === baseUrl ? pageOf(address.pathname) : undefined;
    if (!found) return sendJson(res, 404, { message: 'Unknown address' });
    const answer = {};
    if (found.headers['X-Frame-Options']) answer.frameOptions = found.headers['X-Frame-Options'];
    if (found.headers['Content-Type']) answer.contentType = found.headers['Content-Type'];
    sendJson(res, 200, answer);
  }

  function report({ res, fields }) {
    try {
      reports.push(typeof fields === 'string' ? JSON.parse(fields) : fields);
    } catch {
      reports.push({ unreadable: fields });
    }
    res.writeHead(204).end();
  }

  async function handle(request) {
    const { req, url } = request;
    if (url.pathname === HEADERS && req.method === 'GET') return headers(request);
    if (url.pathname === REPORT && req.method === 'POST') return report(request);
    if (req.method === 'GET') return page(request);
    return sendJson(request.res, 404, { message: 'Not found' });
  }

  return {
    name: 'files',
    matches: (url) => url.pathname === HEADERS || url.pathname.startsWith(SOURCE_PAGES),
    handle,
    /** What the framed source page reported, oldest first. */
    reports: () => reports,
  };
}
