import { randomUUID } from 'node:crypto';
import { checkBearer, sendUnauthorized } from '../bearer.mjs';
import { sendJson } from '../http.mjs';
import { switchedStatus } from '../switches.mjs';
import { ASSISTANTS } from '../assistantData.mjs';
import { answerPieces, answerText, seedConversations } from '../chatData.mjs';
import { findOrganizationById } from '../testData.mjs';
import { citationOf, sourceCitations } from '../sourcesData.mjs';

// The chat side of the assistant API and the workflow gateway: the streamed answer of a
// question, the paged conversation list, the query executions of a conversation, feedback and
// the sources of an answer (its citation list and the citation of one marker).
// Images named in answers are served under /chat-images/.

const API = '/lumentrix';
const GATEWAY = '/lumentrix-workflow';
const IMAGES = '/chat-images/';
const TERMINATOR = 'STOP\n\n';
const IMAGE_WAIT_MS = 10_000;

// A 1 x 1 transparent PNG.
const PIXEL = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==',
  'base64',
);

const ROUTES = [
  ['chat', /^\/apps\/([^/]+)\/query-executions$/, 'POST'],
  ['list', /^\/users\/([^/]+)\/conversations$/, 'GET'],
  ['executions', /^\/conversations\/([^/]+)\/query-executions$/, 'GET'],
  ['feedback', /^\/apps\/([^/]+)\/query-executions\/([^/]+)\/feedback$/, 'POST'],
  ['citations', /^\/apps\/([^/]+)\/query-executions\/([^/]+)\/citations$/, 'POST'],
  ['citation', /^\/apps\/([^/]+)\/query-executions\/([^/]+)\/sources\/citations$/, 'GET'],
];

function routeOf(url, method) {
  const base = url.pathname.startsWith(`${GATEWAY}/`) ? GATEWAY : url.pathname.startsWith(`${API}/`) ? API : null;
  if (base === null) return null;
  const path = url.pathname.slice(base.length);
  for (const [name, pattern, routeMethod] of ROUTES) {
    const match = pattern.exec(path);
    if (match && method === routeMethod && (base === API || name === 'chat')) {
      return { name, gateway: base === GATEWAY, params: match.slice(1).map((part) => decodeURIComponent(part)) };
    }
  }
  return null;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** The bytes of the pieces as writes: one per frame, one for all, or every N bytes; waits stay at their frame. */
function writesOf(frames, mode) {
  const groups = [];
  let current = [];
  for (const frame of frames) {
    current.push(frame.bytes);
    if (frame.waitFor) {
      groups.push({ parts: current, waitFor: frame.waitFor });
      current = [];
    }
  }
  if (current.length) groups.push({ parts: current });
  return groups.map(({ parts, waitFor }) => {
    if (mode === 'frame') return { chunks: parts, waitFor };
    const all = Buffer.concat(parts);
    if (mode === 'all') return { chunks: [all], waitFor };
    const size = Number(mode);
    const chunks = [];
    for (let at = 0; at < all.length; at += size) chunks.push(all.subarray(at, at + size));
    return { chunks, waitFor };
  });
}

export function createChatService({ baseUrl, switches, identity }) {
  const conversations = seedConversations();
  const streams = [];
  const imageRequests = [];
  const imageWaiters = new Map();

  const conversationOf = (id) => conversations.find((c) => c.id === id);
  const executionOf = (id) => conversations.flatMap((c) => c.executions).find((x) => x.id === id);

  async function chat({ req, res, fields }, [llmAppId], gateway, claims) {
    const app = ASSISTANTS.find((candidate) => candidate.chatConfig.llm_app_id === llmAppId);
    if (!app) return sendJson(res, 404, { detail: 'Assistant not found' });
    const status = switchedStatus(switches, 'chat');
    if (status !== undefined) return sendJson(res, status, { detail: 'Simulated failure' });
    if (switches.get('chatAnswer') === 'hang') return hang(req, res);
    const query = typeof fields?.query === 'string' ? fields.query : '';
    let conversation = conversationOf(req.headers['x-tovra-conversation-id'] ?? '');
    if (!conversation) {
      conversation = {
        id: randomUUID(),
        userId: null,
        organizationId: req.headers['x-tovra-organization-id'],
        llmAppId,
        llmAppName: app.chatConfig.name,
        llmAppTitle: app.chatConfig.title,
        llmAppType: gateway ? 'WORKFLOW' : app.settings.type,
        executions: [],
      };
      conversations.push(conversation);
    }
    conversation.userId ??= claims?.sub ?? null;
    const markers = switches.get('answerMarkers');
    const pieces = answerPieces(switches.get('answer') ?? 'default', baseUrl, {
      markers: markers === undefined ? undefined : Number(markers),
      foreignOrigin: switches.get('foreignOrigin'),
    });
    const execution = {
      id: randomUUID(),
      query,
      reply: answerText(pieces),
      feedback: 0,
      llm_app_id: llmAppId,
      conversation_id: conversation.id,
      created_at: new Date().toISOString(),
    };
    conversation.executions.push(execution);
    const stream = {
      queryExecutionId: execution.id,
      conversationId: conversation.id,
      gateway,
      ended: false,
      closedByClient: false,
      broken: false,
    };
    streams.push(stream);

    res.on('close', () => {
      if (!stream.ended) stream.closedByClient = !stream.broken;
    });
    res.writeHead(200, {
      'Content-Type': 'text/event-stream; charset=utf-8',
      'Cache-Control': 'no-store',
      'x-tovra-conversation-id': conversation.id,
    });
    res.flushHeaders();

    const frames = pieces.map((p) => {
      const frame = { queryId: execution.id, chunk: p.chunk };
      if (p.event || p.metadata) frame.metadata = { ...(p.event ? { event: p.event } : {}), ...p.metadata };
      return { bytes: Buffer.from(`data: ${JSON.stringify(frame)}${TERMINATOR}`), waitFor: p.waitFor };
    });
    const firstFrameDelay = Number(switches.get('firstFrameDelay') ?? 0);
    if (firstFrameDelay > 0) await sleep(firstFrameDelay);
    const pace = Number(switches.get('answerPace') ?? 20);
    const end = switches.get('answerEnd') ?? 'end';
    const writes = writesOf(frames, switches.get('answerWrites') ?? 'frame');
    const total = writes.reduce((n, w) => n + w.chunks.length, 0);
    let written = 0;
    for (const { chunks, waitFor } of writes) {
      for (const chunk of chunks) {
        if (res.destroyed) return;
        if (end === 'break' && written >= Math.floor(total / 2) && written > 0) {
          stream.broken = true;
          res.socket?.destroy();
          return;
        }
        res.write(chunk);
        stream.lastWriteAt = Date.now();
        written += 1;
        stream.written = written;
        if (pace > 0) await sleep(pace);
      }
      if (waitFor) await waitForImage(waitFor, stream);
    }
    if (end === 'stall') return;
    stream.ended = true;
    res.end();
  }

  /** A chat request that gets no answer: kept open until the client gives up, noted as a stream. */
  function hang(req, res) {
    const stream = { hung: true, closedByClient: false };
    streams.push(stream);
    res.on('close', () => {
      stream.closedByClient = true;
    });
  }

  function waitForImage(path, stream) {
    if (imageRequests.includes(path)) return Promise.resolve();
    return new Promise((resolve) => {
      const timer = setTimeout(() => {
        stream.imageWaitTimedOut = true;
        resolve();
      }, IMAGE_WAIT_MS);
      imageWaiters.set(path, () => {
        clearTimeout(timer);
        resolve();
      });
    });
  }

  async function list({ res, url }, [userId]) {
    const wait = Number(switches.get('listDelay') ?? 0);
    if (wait > 0) await sleep(wait);
    const ids = url.searchParams.getAll('llm_app_ids');
    const page = Math.max(1, Number(url.searchParams.get('page') ?? 1) || 1);
    const size = Math.max(1, Number(url.searchParams.get('size') ?? 5) || 5);
    const modifiedAt = (c) => c.executions.at(-1)?.created_at ?? '';
    const mine = conversations
      .filter((c) => c.userId === userId && ids.includes(c.llmAppId) && c.executions.length > 0)
      .sort((a, b) => modifiedAt(b).localeCompare(modifiedAt(a)));
    const items = mine.slice((page - 1) * size, page * size).map((c) => ({
      id: c.id,
      llm_app_id: c.llmAppId,
      llm_app_name: c.llmAppName,
      llm_app_title: c.llmAppTitle,
      llm_app_type: c.llmAppType,
      modified_at: modifiedAt(c),
      first_message: c.executions[0].query,
    }));
    sendJson(res, 200, { items, page, pages: Math.max(1, Math.ceil(mine.length / size)) });
  }

  function executions({ res, url }, [conversationId]) {
    const conversation = conversationOf(conversationId);
    if (!conversation) return sendJson(res, 404, { detail: 'Conversation not found' });
    const page = Math.max(1, Number(url.searchParams.get('page') ?? 1) || 1);
    const size = Math.max(1, Number(url.searchParams.get('size') ?? 5) || 5);
    // The server's order: newest first.
    const newest = [...conversation.executions].sort((a, b) => b.created_at.localeCompare(a.created_at));
    sendJson(res, 200, {
      items: newest.slice((page - 1) * size, page * size),
      page,
      pages: Math.max(1, Math.ceil(newest.length / size)),
    });
  }

  function feedback({ res, fields }, [, queryExecutionId]) {
    const execution = executionOf(queryExecutionId);
    if (!execution) return sendJson(res, 404, { detail: 'Query execution not found' });
    if (![1, 0, -1].includes(fields?.feedback)) return sendJson(res, 422, { detail: 'feedback must be 1, 0 or -1' });
    execution.feedback = fields.feedback;
    sendJson(res, 200, { id: execution.id, feedback: execution.feedback });
  }

  function citations({ res }, [, queryExecutionId]) {
    if (!executionOf(queryExecutionId)) return sendJson(res, 404, { detail: 'Query execution not found' });
    const mode = switches.get('citations');
    if (mode === 'invalid') return sendJson(res, 200, { items: sourceCitations(baseUrl) });
    if (mode !== undefined) return sendJson(res, Number(mode), { detail: 'Simulated failure' });
    sendJson(res, 200, sourceCitations(baseUrl));
  }

  function citation({ res, url }, [, queryExecutionId]) {
    if (!executionOf(queryExecutionId)) return sendJson(res, 404, { detail: 'Query execution not found' });
    const mode = switches.get('citation');
    const found = citationOf(baseUrl, Number(url.searchParams.get('source_number')));
    if (mode === 'empty' || (mode === undefined && !found)) {
      res.writeHead(200, { 'Content-Length': 0, 'Cache-Control': 'no-store' });
      return res.end();
    }
    if (mode !== undefined) return sendJson(res, Number(mode), { detail: 'Simulated failure' });
    sendJson(res, 200, found);
  }

  function image({ res, url }) {
    const path = decodeURIComponent(url.pathname);
    imageRequests.push(path);
    imageWaiters.get(path)?.();
    imageWaiters.delete(path);
    res.writeHead(200, { 'Content-Type': 'image/png', 'Content-Length': PIXEL.length, 'Cache-Control': 'no-store' });
    res.end(PIXEL);
  }

  async function handle(request) {
    const { req, res, url } = request;
    if (url.pathname.startsWith(IMAGES) && req.method === 'GET') return image(request);
    const route = routeOf(url, req.method);
    if (!route) return sendJson(res, 404, { message: 'Not found' });
    if (!findOrganizationById(req.headers['x-tovra-organization-id']))
      return sendJson(res, 400, { detail: 'Unknown organization' });
    const auth = await checkBearer(identity, request, { optional: true, errorField: 'detail' });
    if (!auth) return;
    const publicApp =
      route.name === 'chat' &&
      !route.gateway &&
      ASSISTANTS.some((app) => app.isPublic && app.chatConfig.llm_app_id === route.params[0]);
    if (!auth.claims && !publicApp) return sendUnauthorized(res, 'detail');
    if (route.name === 'chat') return chat(request, route.params, route.gateway, auth.claims);
    if (route.name === 'list') return list(request, route.params);
    if (route.name === 'executions') return executions(request, route.params);
    if (route.name === 'citations') return citations(request, route.params);
    if (route.name === 'citation') return citation(request, route.params);
    return feedback(request, route.params);
  }

  /** Whether a request is this service's: the chat routes of both bases and the answer images. */
  const matches = (url, req) => url.pathname.startsWith(IMAGES) || routeOf(url, req.method) !== null;

  return {
    name: 'chat',
    prefix: API,
    matches,
    handle,
    /** The streamed answers so far: ended, closed by the client, broken by the `answerEnd` switch, time of the last write. */
    streams: () => streams,
    /** The answer images requested so far, by decoded path. */
    imageRequests: () => imageRequests,
    /** Puts back the seeded conversations, without those the questions asked since added. */
    resetConversations: () => conversations.splice(0, conversations.length, ...seedConversations()),
  };
}
