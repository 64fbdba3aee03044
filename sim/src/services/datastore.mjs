import { randomUUID } from 'node:crypto';
import { checkBearer } from '../bearer.mjs';
import { decodedMatch, sendJson } from '../http.mjs';
import { readDocumentParts } from '../multipart.mjs';
import { switchedStatus } from '../switches.mjs';
import { findOrganizationById } from '../testData.mjs';

// The document store's personal documents under "/datastore/v1/my-documents": upload, list,
// read, enable, disable and delete. Every request needs a valid bearer and the organisation
// and user headers. Each list read moves every processing document one stage on.

const PREFIX = '/datastore';
const STAGES = ['UPLOAD_PENDING', 'UPLOAD_ANALYSING', 'UPLOAD_EXTRACTING', 'CREATED'];

const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const tokensOf = (data) => Math.ceil(data.length / 4);

function documentText(name, data) {
  const text = data.toString('utf8');
  return /[\u0000-\u0008]/.test(text) ? `# ${name}\n` : text;
}

export function createDatastoreService({ switches, identity }) {
  let documents = [];

  /** Seeds a document; fields left out get plain values. */
  function seed(fields) {
    const now = new Date().toISOString();
    const document = {
      id: randomUUID(),
      name: 'document.txt',
      conversation_id: null,
      llm_app_id: null,
      organization_id: null,
      user_id: null,
      enabled: true,
      file_size: 0,
      status: 'CREATED',
      type: 'text/plain',
      created_at: now,
      updated_at: now,
      expired_at: null,
      token_count: 0,
      data: '',
      ...fields,
    };
    documents.push(document);
    return document;
  }

  function advance(document) {
    const stage = STAGES.indexOf(document.status);
    if (stage < 0 || stage === STAGES.length - 1) return;
    const next = STAGES[stage + 1];
    const errorCode = switches.get('documentErrorCode');
    if (next === 'CREATED' && errorCode) {
      document.status = 'ERROR';
      document.error = { job_name: 'EXTRACTING_JOB', error_code: errorCode, message: 'Simulated processing error' };
    } else document.status = next;
    document.updated_at = new Date().toISOString();
  }

  const enabledTokens = (list) =>
    list.filter((d) => d.enabled && d.status === 'CREATED').reduce((sum, d) => sum + d.token_count, 0);

  const routes = [
    ['documentsUpload', 'POST', /^\/v1\/my-documents\/upload$/, upload],
    ['documentsList', 'GET', /^\/v1\/my-documents$/, list],
    [
      'documentRead',
      'GET',
      /^\/v1\/my-documents\/([^/]+)$/,
      (owner, [, id]) => withDocument(owner, id, (d) => [200, d]),
    ],
    [
      'documentEnable',
      'PUT',
      /^\/v1\/my-documents\/([^/]+)\/enable$/,
      (owner, [, id]) => withDocument(owner, id, enable),
    ],
    [
      'documentDisable',
      'PUT',
      /^\/v1\/my-documents\/([^/]+)\/disable$/,
      (owner, [, id]) => withDocument(owner, id, disable),
    ],
    ['documentDelete', 'DELETE', /^\/v1\/my-documents\/([^/]+)$/, (owner, [, id]) => withDocument(owner, id, remove)],
  ];

  const ownedBy = (owner) => (d) => d.organization_id === owner.organizationId && d.user_id === owner.userId;

  function withDocument(owner, id, action) {
    const document = documents.find((d) => d.id === id && ownedBy(owner)(d));
    return document ? action(document, owner) : [404, { message: 'Document not found' }];
  }

  function changeable(document) {
    return document.status === 'CREATED' ? undefined : [409, { message: `Document is ${document.status}` }];
  }

  function enable(document, owner) {
    const refused = changeable(document);
    if (refused) return refused;
    const limit = switches.get('documentTokenLimit');
    const mine = documents.filter(ownedBy(owner)).filter((d) => d.llm_app_id === document.llm_app_id);
    if (!document.enabled && limit !== undefined && enabledTokens(mine) + document.token_count > Number(limit)) {
      return [409, { message: 'Maximum tokens exceeded', error_code: 'USER_CONVERSATIONAL_MAX_TOKENS_EXCEEDED' }];
    }
    document.enabled = true;
    return [200, document];
  }

  function disable(document) {
    const refused = changeable(document);
    if (refused) return refused;
    document.enabled = false;
    return [200, document];
  }

  function remove(document) {
    if (document.status.startsWith('UPLOAD')) return [409, { message: 'Document is processing' }];
    documents = documents.filter((d) => d !== document);
    return [204, undefined];
  }

  function upload(owner, _match, { req, url, body }) {
    const { files, refused } = readDocumentParts(req, body);
    if (refused) return refused;
    const refusedName = switches.get('refusedFile');
    return [
      201,
      files.map((part) =>
        part.filename === refusedName
          ? { errorCode: 'FILE_REFUSED', originalname: part.filename }
          : seed({
              name: part.filename,
              conversation_id: owner.conversationId ?? null,
              llm_app_id: url.searchParams.get('llmAppId'),
              organization_id: owner.organizationId,
              user_id: owner.userId,
              file_size: part.data.length,
              status: 'UPLOAD_PENDING',
              type: part.type ?? 'application/octet-stream',
              token_count: tokensOf(part.data),
              data: documentText(part.filename, part.data),
            }),
      ),
    ];
  }

  function list(owner, _match, { url }) {
    const llmAppId = url.searchParams.get('llmAppId');
    const page = Math.max(1, Number(url.searchParams.get('page')) || 1);
    const size = Math.max(1, Math.min(100, Number(url.searchParams.get('size')) || 10));
    const matching = documents
      .filter(ownedBy(owner))
      .filter((d) => d.llm_app_id === llmAppId && (d.conversation_id ?? undefined) === owner.conversationId)
      .sort((a, b) => (a.created_at < b.created_at ? 1 : a.created_at > b.created_at ? -1 : 0));
    const items = matching.slice((page - 1) * size, page * size).map((d) => ({ ...d }));
    for (const document of matching) advance(document);
    return [200, { items, total: matching.length, tokensCount: enabledTokens(matching) }];
  }

  async function handle(request) {
    const { req, res, url } = request;
    const path = url.pathname.slice(PREFIX.length);
    const route = routes.find(([, method, pattern]) => method === req.method && pattern.test(path));
    if (!route) return sendJson(res, 404, { message: 'Not found' });
    const [switchName, , pattern, answer] = route;
    if (!(await checkBearer(identity, request))) return;
    const owner = {
      organizationId: req.headers['x-tovra-organization-id'],
      userId: req.headers['x-tovra-user-id'],
      conversationId: req.headers['x-tovra-conversation-id'] || undefined,
    };
    if (!findOrganizationById(owner.organizationId)) return sendJson(res, 400, { message: 'Unknown organization' });
    if (!owner.userId) return sendJson(res, 400, { message: 'No user' });
    const delay = Number(switches.get(`${switchName}Delay`) ?? 0);
    if (delay > 0) await wait(delay);
    const status = switchedStatus(switches, switchName);
    if (status !== undefined) return sendJson(res, status, { message: 'Simulated failure' });
    const match = decodedMatch(pattern, path);
    if (!match) return sendJson(res, 400, { message: 'Malformed path' });
    const [code, body] = answer(owner, match, request);
    if (body === undefined) {
      res.writeHead(code, { 'Cache-Control': 'no-store' });
      return res.end();
    }
    return sendJson(res, code, body);
  }

  // POST /__sim/documents seeds a JSON list of documents; DELETE /__sim/documents empties the store.
  function control({ req, res, fields }) {
    if (req.method === 'DELETE') {
      documents = [];
      return sendJson(res, 200, []);
    }
    if (req.method !== 'POST') return sendJson(res, 404, { message: 'Not found' });
    if (!Array.isArray(fields)) return sendJson(res, 400, { message: 'documents must be a JSON list' });
    return sendJson(res, 200, fields.map(seed));
  }

  return {
    name: 'datastore',
    prefix: `${PREFIX}/`,
    handle,
    controlPrefix: '/__sim/documents',
    control,
    /** Adds documents (each a store record, fields left out get plain values). */
    seed: (list) => list.map(seed),
    documents: () => documents,
    clear() {
      documents = [];
    },
  };
}
