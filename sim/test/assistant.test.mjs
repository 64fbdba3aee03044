import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ASSISTANTS } from '../src/assistantData.mjs';
import { CHILD_ORGANIZATIONS, FOREIGN_ORGANIZATION, OWN_ORGANIZATION } from '../src/testData.mjs';
import { PAGE_ORIGIN, claimsOf, signedIn, signedInSuite } from './lib/flow.mjs';

const suite = signedInSuite();

const ATELIER_SUD = CHILD_ORGANIZATIONS[1];
const [SUPPORT, DOCUMENTS, REDACTION, PUBLIC_APP] = ASSISTANTS.map((app) => app.chatConfig);

async function get(path, { organizationId = OWN_ORGANIZATION.id, token = suite.accessToken } = {}) {
  const headers = { Origin: PAGE_ORIGIN };
  if (organizationId) headers['x-tovra-organization-id'] = organizationId;
  if (token) headers.Authorization = `Bearer ${token}`;
  const res = await fetch(`${suite.sim.baseUrl}/lumentrix${path}`, { headers });
  return { status: res.status, body: await res.json() };
}

test('Tovra Demo lists its three assistants, with their configurations and settings', async () => {
  const config = await get('/chat-config');
  assert.equal(config.status, 200);
  assert.deepEqual(config.body, {
    organization_id: OWN_ORGANIZATION.id,
    llm_apps: [SUPPORT, DOCUMENTS, REDACTION].map((app) => ({ id: app.llm_app_id })),
  });
  const ids = [REDACTION, SUPPORT].map((app) => `llm_app_ids=${app.llm_app_id}`).join('&');
  const configs = await get(`/apps/chat-config?${ids}`);
  assert.deepEqual(
    configs.body.map((app) => app.slug),
    ['support-client', 'redaction'],
  );
  assert.equal(configs.body[1].commands, undefined);
  assert.equal((await get(`/apps/chat-config/${DOCUMENTS.slug}`)).body.llm_app_id, DOCUMENTS.llm_app_id);
  assert.deepEqual((await get(`/apps/config/${DOCUMENTS.llm_app_id}`)).body.upload_documents, {
    max_documents_per_user: 5,
    max_documents_size_per_user: 20_000_000,
  });
});

test('themes, organisation configurations and public flags', async () => {
  assert.deepEqual((await get('/chat-config/theme', { token: null })).body.color1, '#3366cc');
  assert.deepEqual((await get('/chat-config/theme', { organizationId: ATELIER_SUD.id, token: null })).body, {
    color1: '#f5c242',
  });
  assert.equal((await get('/organization-config')).body.max_document_size, 25);
  assert.equal((await get(`/apps/chat-config/${PUBLIC_APP.slug}/is-public`, { token: null })).body, true);
  assert.equal((await get(`/apps/chat-config/${SUPPORT.slug}/is-public`, { token: null })).body, false);
  assert.equal((await get('/apps/chat-config/inconnu/is-public', { token: null })).status, 404);
});

test('reads refuse an unknown organisation, a bad token, and a private assistant without one', async () => {
  const forged = suite.accessToken.replace(/\.[^.]+$/, '.c2lnbmF0dXJl');
  for (const [name, path, options, status] of [
    ['no organisation', '/chat-config/theme', { organizationId: null }, 400],
    ['unknown organisation', '/chat-config/theme', { organizationId: 'nope' }, 400],
    ['bad token', '/chat-config/theme', { token: forged }, 401],
    ['private assistant signed out', `/apps/chat-config/${SUPPORT.slug}`, { token: null }, 401],
    ['private settings signed out', `/apps/config/${SUPPORT.llm_app_id}`, { token: null }, 401],
    ['public assistant signed out', `/apps/chat-config/${PUBLIC_APP.slug}`, { token: null }, 200],
    ['public settings signed out', `/apps/config/${PUBLIC_APP.llm_app_id}`, { token: null }, 200],
    ['another organisation’s assistant', `/apps/chat-config/${SUPPORT.slug}`, { organizationId: ATELIER_SUD.id }, 404],
    ['foreign organisation lists nothing', '/chat-config', { organizationId: FOREIGN_ORGANIZATION.id }, 200],
    ['broken escape', '/apps/chat-config/%E0%A4', {}, 400],
  ]) {
    assert.equal((await get(path, options)).status, status, name);
  }
});

test('switches: a status per read, no assistants, the chat role under another resource', async () => {
  suite.sim.switches.set({ chatConfig: '404', theme: '500', emptyApps: 'true' });
  assert.equal((await get('/chat-config')).status, 404);
  assert.equal((await get('/chat-config/theme')).status, 500);
  suite.sim.switches.set({ chatConfig: null });
  assert.deepEqual((await get('/chat-config')).body.llm_apps, []);

  suite.sim.switches.set({ chatRoleResource: 'other-platform' });
  const { tokens } = await signedIn(suite.sim);
  const res = await fetch(`${suite.sim.baseUrl}/iam/v1/users/me`, {
    headers: {
      Authorization: `Bearer ${tokens.access_token}`,
      'X-TOVRA-USER-ID': claimsOf(tokens.access_token).sub,
      'X-TOVRA-USER-ORGANIZATION-ID': OWN_ORGANIZATION.id,
    },
  });
  const { roles } = await res.json();
  assert.deepEqual(roles['other-platform'], ['chat']);
  assert.equal(roles['lumentrix-platform'], undefined);
});
