import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { beforeEach, test } from 'node:test';
import { OWN_ORGANIZATION, TEST_USER } from '../src/testData.mjs';
import { PAGE_ORIGIN, signedInSuite } from './lib/flow.mjs';

const APP = '0f3c8a52-6b1d-4e97-a2c4-8d5e7f9b1a36';
const DOSSIER = '7a4e2c90-1b5f-4d83-9e6a-3c0f8b2d5e14';

const suite = signedInSuite();
beforeEach(() => {
  suite.sim.log.clear();
  suite.sim.services.datastore.clear();
});

function headersFor({
  token = suite.accessToken,
  organizationId = OWN_ORGANIZATION.id,
  userId = TEST_USER.id,
  conversationId,
} = {}) {
  const headers = { Origin: PAGE_ORIGIN };
  if (token) headers.Authorization = `Bearer ${token}`;
  if (organizationId) headers['x-tovra-organization-id'] = organizationId;
  if (userId) headers['x-tovra-user-id'] = userId;
  if (conversationId) headers['x-tovra-conversation-id'] = conversationId;
  return headers;
}

async function call(method, path, { body, headers = {}, ...who } = {}) {
  const res = await fetch(`${suite.sim.baseUrl}${path}`, { method, body, headers: { ...headersFor(who), ...headers } });
  const text = await res.text();
  return { status: res.status, body: text ? JSON.parse(text) : undefined };
}

const form = (files) => {
  const data = new FormData();
  for (const [name, bytes, type = 'text/plain'] of files) data.append('documents', new Blob([bytes], { type }), name);
  return data;
};

const list = (who = {}) =>
  call('GET', `/datastore/v1/my-documents?llmAppId=${APP}&page=1&size=10&sort=-created_at`, who);

test('an upload is parsed part by part, logged with sizes and hashes, and each list read moves it one stage', async () => {
  const binary = Buffer.from([0, 255, 13, 10, 45, 45, 13, 10]);
  const upload = await call('POST', `/datastore/v1/my-documents/upload?llmAppId=${APP}`, {
    body: form([
      ['a.txt', 'bonjour'],
      ['b.pdf', binary, 'application/pdf'],
    ]),
    conversationId: 'conv-1',
  });
  assert.equal(upload.status, 201);
  assert.deepEqual(
    upload.body.map((d) => [d.name, d.status, d.file_size, d.conversation_id]),
    [
      ['a.txt', 'UPLOAD_PENDING', 7, 'conv-1'],
      ['b.pdf', 'UPLOAD_PENDING', binary.length, 'conv-1'],
    ],
  );
  const [logged] = suite.sim.log.list();
  assert.deepEqual(logged.body.parts[1], {
    name: 'documents',
    filename: 'b.pdf',
    type: 'application/pdf',
    size: binary.length,
    sha256: createHash('sha256').update(binary).digest('hex'),
  });
  assert.equal((await list()).body.total, 0, 'documents of a conversation are not listed without it');
  const stages = [];
  for (let read = 0; read < 5; read += 1) stages.push((await list({ conversationId: 'conv-1' })).body.items[0].status);
  assert.deepEqual(stages, ['UPLOAD_PENDING', 'UPLOAD_ANALYSING', 'UPLOAD_EXTRACTING', 'CREATED', 'CREATED']);
});

test('a bare multipart type, a missing user or bearer, and an unknown organization are refused', async () => {
  const bare = await call('POST', `/datastore/v1/my-documents/upload?llmAppId=${APP}`, {
    body: '--x\r\n\r\n--x--',
    headers: { 'Content-Type': 'multipart/form-data' },
  });
  assert.equal(bare.status, 400);
  assert.equal((await list({ userId: '' })).status, 400);
  assert.equal((await list({ token: '' })).status, 401);
  assert.equal((await list({ organizationId: 'nope' })).status, 400);
});

test('switches: a refused file name, a processing error, a token limit, a status per request', async () => {
  suite.sim.switches.set({
    refusedFile: 'no.txt',
    documentErrorCode: 'ANALYSING_JOB_FILE_NOT_VALID',
    documentTokenLimit: '100',
  });
  const upload = await call('POST', `/datastore/v1/my-documents/upload?llmAppId=${APP}`, {
    body: form([
      ['ok.txt', 'x'],
      ['no.txt', 'y'],
    ]),
  });
  assert.deepEqual(upload.body[1], { errorCode: 'FILE_REFUSED', originalname: 'no.txt' });
  for (let read = 0; read < 3; read += 1) await list();
  const [failed] = (await list()).body.items;
  assert.equal(failed.status, 'ERROR');
  assert.equal(failed.error.error_code, 'ANALYSING_JOB_FILE_NOT_VALID');
  const [big] = suite.sim.services.datastore.seed([
    { llm_app_id: APP, organization_id: OWN_ORGANIZATION.id, user_id: TEST_USER.id, enabled: false, token_count: 500 },
  ]);
  const refused = await call('PUT', `/datastore/v1/my-documents/${big.id}/enable`, {
    body: '{}',
    headers: { 'Content-Type': 'application/json' },
  });
  assert.deepEqual([refused.status, refused.body.error_code], [409, 'USER_CONVERSATIONAL_MAX_TOKENS_EXCEEDED']);
  suite.sim.switches.set({ documentTokenLimit: null, documentDelete: '503' });
  assert.equal((await call('PUT', `/datastore/v1/my-documents/${big.id}/enable`)).body.enabled, true);
  assert.equal((await call('DELETE', `/datastore/v1/my-documents/${big.id}`)).status, 503);
  suite.sim.switches.set({ documentDelete: null });
  assert.equal((await call('DELETE', `/datastore/v1/my-documents/${big.id}`)).status, 204);
  assert.equal((await call('GET', `/datastore/v1/my-documents/${big.id}`)).status, 404);
});

test('assistant documents: upload replaces the list, delete removes one, an assistant without uploads has none', async () => {
  const base = `/lumentrix/apps/${DOSSIER}/documents`;
  const uploaded = await call('POST', `${base}/upload`, {
    body: form([
      ['a.txt', 'a'],
      ['b.txt', 'b'],
    ]),
  });
  assert.deepEqual(
    uploaded.body.map((d) => d.name),
    ['a.txt', 'b.txt'],
  );
  assert.equal((await call('DELETE', `${base}/${uploaded.body[0].id}`)).status, 200);
  assert.deepEqual(
    (await call('GET', base)).body.map((d) => d.name),
    ['b.txt'],
  );
  assert.equal((await call('GET', `/lumentrix/apps/${APP}/documents`)).status, 404);
  suite.sim.switches.set({ refusedFile: 'b.txt' });
  const refused = await call('POST', `${base}/upload`, { body: form([['b.txt', 'b']]) });
  assert.equal(refused.body[0].error, 'File refused');
});
