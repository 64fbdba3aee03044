import { createServer } from 'node:http';
import { CONTROL_PREFIX, handleControl } from './control.mjs';
import { answerPreflight, applyCors, isPreflight } from './cors.mjs';
import { decodeBody, readBody, sendJson } from './http.mjs';
import { createRequestLog, toLogEntry } from './requestLog.mjs';
import { createSwitches } from './switches.mjs';
import { createAssistantService } from './services/assistant.mjs';
import { createChatService } from './services/chat.mjs';
import { createConnectService } from './services/connect.mjs';
import { createConnectorCallService } from './services/connectorCall.mjs';
import { createDatastoreService } from './services/datastore.mjs';
import { createFilesService } from './services/files.mjs';
import { createIamService } from './services/iam.mjs';
import { createIdentityService } from './services/identity.mjs';
import { createIdentityProviderService } from './services/identityProvider.mjs';
import { createUpdatesService } from './services/updates.mjs';

// Each service is { name, prefix, handle(request) } and may have `matches(url, req)` in place of
// the prefix; a request goes to the first service that takes it. A factory gets the shared
// context and the services made before it, by name. Later services join this list.
const SERVICE_FACTORIES = [
  createIdentityService,
  createIdentityProviderService,
  createIamService,
  createChatService,
  createAssistantService,
  createFilesService,
  createUpdatesService,
  createDatastoreService,
  createConnectService,
  createConnectorCallService,
];

async function createServices(context) {
  const made = {};
  for (const create of SERVICE_FACTORIES) {
    const service = await create({ ...context, ...made });
    made[service.name] = service;
  }
  return made;
}

const takes = (service, url, req) =>
  service.matches ? service.matches(url, req) : url.pathname.startsWith(service.prefix);

function listen(server, port, host) {
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => {
      server.off('error', reject);
      resolve(server.address().port);
    });
  });
}

/**
 * Starts the simulator on `host` (loopback) and `port` (0 for a free one).
 * Resolves to { baseUrl, port, log, switches, services (by name), stop() }.
 */
export async function startSim({ port = 0, host = '127.0.0.1' } = {}) {
  const log = createRequestLog();
  const switches = createSwitches();
  let services = {};
  let baseUrl;

  async function onRequest(req, res) {
    const url = new URL(req.url, baseUrl);
    const body = await readBody(req);
    const request = { req, res, url, body, fields: decodeBody(req.headers, body) };
    const allowed = applyCors(req, res);
    if (url.pathname.startsWith(CONTROL_PREFIX)) {
      if (isPreflight(req)) return answerPreflight(req, res, allowed);
      return handleControl(request, { log, switches, baseUrl, services: Object.values(services) });
    }
    log.add(toLogEntry(req, url, body));
    if (isPreflight(req)) return answerPreflight(req, res, allowed);
    const service = Object.values(services).find((candidate) => takes(candidate, url, req));
    if (!service) return sendJson(res, 404, { message: `no service at ${url.pathname}` });
    return service.handle(request);
  }

  const server = createServer((req, res) => {
    onRequest(req, res).catch((error) => {
      console.error('sim: request failed:', error);
      if (!res.headersSent) sendJson(res, 500, { message: 'Simulator error' });
      else res.end();
    });
  });

  const boundPort = await listen(server, port, host);
  baseUrl = `http://${host.includes(':') ? `[${host}]` : host}:${boundPort}`;
  services = await createServices({ baseUrl, switches });

  return {
    baseUrl,
    port: boundPort,
    log,
    switches,
    services,
    stop() {
      return new Promise((resolve) => {
        server.close(() => resolve());
        server.closeAllConnections();
      });
    },
  };
}
