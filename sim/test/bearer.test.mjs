import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ASSISTANTS } from '../src/assistantData.mjs';
import { ACTIVE_CONNECTOR } from '../src/connectorData.mjs';
import { OWN_ORGANIZATION, TEST_USER } from '../src/testData.mjs';
import { PAGE_ORIGIN, signedIn, signedInSuite, tokenExpired } from './lib/flow.mjs';

const suite = signedInSuite();

const PUBLIC_APP = ASSISTANTS.find((app) => app.isPublic).chatConfig;
const organization = { 'x-tovra-organization-id': OWN_ORGANIZATION.id };
const user = { 'x-tovra-user-id': TEST_USER.id, 'x-tovra-user-organization-id': OWN_ORGANIZATION.id };
const json = { 'Content-Type': 'application/json' };

// One request a service answers only with a valid token, or, for the reads open to the signed-out,
// also without any `Authorization` header: its error field and its status without the header.
const SERVICES = [
  ['profile', 'GET', '/iam/v1/users/me', { ...user }, undefined, 'message', 401],
  [
    'connector list',
    'GET',
    '/connect/v1/installed-connectors/basic?type=ITSM',
    organization,
    undefined,
    'message',
    401,
  ],
  [
    'connector call',
    'POST',
    '/connect-si/v1/call',
    { ...organization, ...json, 'x-tovra-installed-connector-id': ACTIVE_CONNECTOR.id },
    {
      action: 'GET_RECORDS',
      installedConnectorId: ACTIVE_CONNECTOR.id,
      request: { userEmail: TEST_USER.email, userLogin: TEST_USER.userLogin },
    },
    'message',
    401,
  ],
  [
    'document list',
    'GET',
    '/datastore/v1/my-documents',
    { ...organization, 'x-tovra-user-id': TEST_USER.id },
    undefined,
    'message',
    401,
  ],
  ['theme', 'GET', '/lumentrix/chat-config/theme', organization, undefined, 'message', 200],
  [
    'conversation list',
    'GET',
    `/lumentrix/users/${TEST_USER.id}/conversations?page=1&size=5`,
    organization,
    undefined,
    'detail',
    401,
  ],
  [
    'public question',
    'POST',
    `/lumentrix/apps/${PUBLIC_APP.llm_app_id}/query-executions`,
    { ...organization, ...json },
    { query: 'Bonjour ?' },
    'detail',
    200,
  ],
];

/** A token of the test user that lived one second, once that second is over. */
async function expiredToken() {
  suite.sim.switches.set({ accessTokenTtl: '1' });
  const { tokens } = await signedIn(suite.sim);
  suite.sim.switches.clear();
  await tokenExpired(tokens.access_token);
  return tokens.access_token;
}

// The `Authorization` header of each case, or undefined for none.
const cases = (expired) => [
  ['no header', () => undefined],
  ['another scheme', () => `Basic ${suite.accessToken}`],
  ['lower-case scheme', () => `bearer ${suite.accessToken}`],
  ['empty token', () => 'Bearer '],
  ['unknown token', () => 'Bearer not-a-token'],
  ['foreign signature', () => `Bearer ${suite.accessToken.replace(/\.[^.]+$/, '.c2lnbmF0dXJl')}`],
  ['expired token', () => `Bearer ${expired}`],
  ['good token', () => `Bearer ${suite.accessToken}`],
];

test('every service answers a missing, foreign, unknown or expired bearer token alike, and takes a good one', async () => {
  const CASES = cases(await expiredToken());
  for (const [service, method, path, headers, body, errorField, withoutHeader] of SERVICES) {
    for (const [name, authorization] of CASES) {
      const sent = { Origin: PAGE_ORIGIN, ...headers };
      if (authorization() !== undefined) sent.Authorization = authorization();
      const res = await fetch(`${suite.sim.baseUrl}${path}`, {
        method,
        headers: sent,
        body: body && JSON.stringify(body),
      });
      const text = await res.text();
      const what = `${service}, ${name}`;
      const expected = name === 'good token' ? 200 : name === 'no header' ? withoutHeader : 401;
      assert.equal(res.status, expected, what);
      if (expected !== 401) continue;
      assert.deepEqual(JSON.parse(text), { [errorField]: 'Unauthorized' }, what);
      assert.equal(res.headers.get('content-type'), 'application/json; charset=utf-8', what);
      assert.equal(res.headers.get('cache-control'), 'no-store', what);
      assert.equal(res.headers.get('access-control-allow-origin'), PAGE_ORIGIN, what);
    }
  }
});
