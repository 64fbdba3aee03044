import { randomUUID } from 'node:crypto';
import { checkBearer } from '../bearer.mjs';
import { decodedMatch, sendJson } from '../http.mjs';
import { readDocumentParts } from '../multipart.mjs';
import { switchedStatus } from '../switches.mjs';
import { findOrganizationById } from '../testData.mjs';
import { ASSISTANTS, ORGANIZATION_APPS, ORGANIZATION_CONFIGS, THEMES } from '../assistantData.mjs';

// The assistant API's configuration reads: the organisation's configuration, theme and chat
// configuration, and per assistant its public flag, chat configuration and settings. Every
// read names its organisation in `x-tovra-organization-id`; a bearer token, when sent, must be
// valid, and the reads of a private assistant need one. An assistant that takes documents
// keeps them under "/apps/{llmAppId}/documents" (list, upload, delete).

const PREFIX = '/lumentrix';

const ofOrganization = (organizationId) => ASSISTANTS.filter((app) => app.organizationId === organizationId);

export function createAssistantService({ switches, identity }) {
  // The uploaded documents of each assistant, by llm app id.
  const uploaded = new Map();
  const appById = (org, llmAppId) =>
    ofOrganization(org).find((candidate) => candidate.chatConfig.llm_app_id === llmAppId);
  const documentsOf = (llmAppId) => uploaded.get(llmAppId) ?? [];

  function uploadDocuments(org, [, llmAppId], signedIn, _url, { req, body }) {
    if (!signedIn) return [401, { message: 'Unauthorized' }];
    if (!appById(org, llmAppId)?.settings.upload_documents) return [404, { message: 'Assistant not found' }];
    const { files, refused } = readDocumentParts(req, body);
    if (refused) return refused;
    const refusedName = switches.get('refusedFile');
    const answer = files.map((part) =>
      part.filename === refusedName
        ? { name: part.filename, error: 'File refused' }
        : { id: randomUUID(), name: part.filename, size: part.data.length, type: part.type },
    );
    if (answer.some((entry) => entry.error)) return [200, answer];
    uploaded.set(llmAppId, answer);
    return [200, answer];
  }

  // Each route: [name of its status switch, pattern, answer(organizationId, match, signedIn, url, request), method].
  const routes = [
    [
      'organizationConfig',
      /^\/organization-config$/,
      (org) => [200, ORGANIZATION_CONFIGS[org] ?? { feature_flags: {} }],
    ],
    ['theme', /^\/chat-config\/theme$/, (org) => [200, THEMES[org] ?? {}]],
    [
      'chatConfig',
      /^\/chat-config$/,
      (org, _match, signedIn) => {
        if (!signedIn) return [401, { message: 'Unauthorized' }];
        const slugs = switches.get('emptyApps') === 'true' ? [] : (ORGANIZATION_APPS[org] ?? []);
        const llmApps = slugs.map((slug) => ({
          id: ofOrganization(org).find((app) => app.chatConfig.slug === slug).chatConfig.llm_app_id,
        }));
        return [200, { organization_id: org, llm_apps: llmApps }];
      },
    ],
    [
      'isPublic',
      /^\/apps\/chat-config\/([^/]+)\/is-public$/,
      (org, [, slug]) => {
        const app = ofOrganization(org).find((candidate) => candidate.chatConfig.slug === slug);
        return app ? [200, app.isPublic] : [404, { message: 'Assistant not found' }];
      },
    ],
    [
      'appChatConfig',
      /^\/apps\/chat-config\/([^/]+)$/,
      (org, [, slug], signedIn) => {
        const app = ofOrganization(org).find((candidate) => candidate.chatConfig.slug === slug);
        if (!app) return [404, { message: 'Assistant not found' }];
        if (!app.isPublic && !signedIn) return [401, { message: 'Unauthorized' }];
        return [200, app.chatConfig];
      },
    ],
    [
      'appChatConfigs',
      /^\/apps\/chat-config$/,
      (org, _match, signedIn, url) => {
        if (!signedIn) return [401, { message: 'Unauthorized' }];
        const ids = url.searchParams.getAll('llm_app_ids');
        return [
          200,
          ofOrganization(org)
            .filter((app) => ids.includes(app.chatConfig.llm_app_id))
            .map((app) => app.chatConfig),
        ];
      },
    ],
    [
      'appConfig',
      /^\/apps\/config\/([^/]+)$/,
      (org, [, llmAppId], signedIn) => {
        const app = ofOrganization(org).find((candidate) => candidate.chatConfig.llm_app_id === llmAppId);
        if (!app) return [404, { message: 'Assistant not found' }];
        if (!app.isPublic && !signedIn) return [401, { message: 'Unauthorized' }];
        return [200, app.settings];
      },
    ],
    [
      'assistantDocuments',
      /^\/apps\/([^/]+)\/documents$/,
      (org, [, llmAppId], signedIn) => {
        if (!signedIn) return [401, { message: 'Unauthorized' }];
        return appById(org, llmAppId)?.settings.upload_documents
          ? [200, documentsOf(llmAppId)]
          : [404, { message: 'Assistant not found' }];
      },
    ],
    ['assistantDocuments', /^\/apps\/([^/]+)\/documents\/upload$/, uploadDocuments, 'POST'],
    [
      'assistantDocuments',
      /^\/apps\/([^/]+)\/documents\/([^/]+)$/,
      (org, [, llmAppId, documentId], signedIn) => {
        if (!signedIn) return [401, { message: 'Unauthorized' }];
        const documents = documentsOf(llmAppId);
        if (!appById(org, llmAppId) || !documents.some((document) => document.id === documentId))
          return [404, { message: 'Document not found' }];
        uploaded.set(
          llmAppId,
          documents.filter((document) => document.id !== documentId),
        );
        return [200, { id: documentId }];
      },
      'DELETE',
    ],
  ];

  async function handle(request) {
    const { req, res, url } = request;
    const path = url.pathname.slice(PREFIX.length);
    const route = routes.find(([, pattern, , method = 'GET']) => method === req.method && pattern.test(path));
    if (!route) return sendJson(res, 404, { message: 'Not found' });
    const [switchName, pattern, answer] = route;
    const organizationId = req.headers['x-tovra-organization-id'];
    if (!findOrganizationById(organizationId)) return sendJson(res, 400, { message: 'Unknown organization' });
    const auth = await checkBearer(identity, request, { optional: true });
    if (!auth) return;
    const status = switchedStatus(switches, switchName);
    if (status !== undefined) return sendJson(res, status, { message: 'Simulated failure' });
    const match = decodedMatch(pattern, path);
    if (!match) return sendJson(res, 400, { message: 'Malformed path' });
    const [code, body] = answer(organizationId, match, auth.claims !== null, url, request);
    return sendJson(res, code, body);
  }

  return { name: 'assistant', prefix: `${PREFIX}/`, handle };
}
