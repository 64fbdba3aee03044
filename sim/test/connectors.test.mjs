import assert from 'node:assert/strict';
import { after, before, beforeEach, test } from 'node:test';
import { ACTIVE_CONNECTOR, INACTIVE_CONNECTOR, RECORDS } from '../src/connectorData.mjs';
import { OWN_ORGANIZATION, TEST_USER } from '../src/testData.mjs';
import { PAGE_ORIGIN, signedIn, startSim } from './lib/flow.mjs';

let sim;
let accessToken;
before(async () => {
  sim = await startSim();
  ({
    tokens: { access_token: accessToken },
  } = await signedIn(sim));
});
after(() => sim.stop());
beforeEach(() => {
  sim.switches.clear();
  sim.log.clear();
});

async function send(method, path, { headers = {}, body } = {}) {
  const res = await fetch(`${sim.baseUrl}${path}`, { method, headers: { Origin: PAGE_ORIGIN, ...headers }, body });
  const text = await res.text();
  let json;
  try {
    json = JSON.parse(text);
  } catch {
    json = undefined;
  }
  return { status: res.status, text, json };
}

const listConnectors = (
  headers = { Authorization: `Bearer ${accessToken}`, 'x-tovra-organization-id': OWN_ORGANIZATION.id },
  type = 'ITSM',
) => send('GET', `/connect/v1/installed-connectors/basic?type=${type}`, { headers });

const requester = { userEmail: TEST_USER.email, userLogin: TEST_USER.userLogin };

function call(
  body,
  {
    connector = ACTIVE_CONNECTOR,
    token = accessToken,
    organizationId = connector?.organizationId ?? OWN_ORGANIZATION.id,
  } = {},
) {
  const headers = { 'Content-Type': 'application/json', Accept: 'application/json' };
  if (token) headers.Authorization = `Bearer ${token}`;
  if (connector) headers['x-tovra-installed-connector-id'] = connector.id;
  if (organizationId) headers['x-tovra-organization-id'] = organizationId;
  return send('POST', '/connect-si/v1/call', { headers, body: JSON.stringify(body) });
}

const createRecord = (request = { title: 'Écran noir', description: '', ...requester }) =>
  call({ action: 'CREATE_RECORD', request });
const getRecords = (request = requester) =>
  call({ action: 'GET_RECORDS', installedConnectorId: ACTIVE_CONNECTOR.id, request });

test('the installed connectors of type ITSM need a bearer and a known organisation; a switch fails them', async () => {
  const listed = await listConnectors();
  assert.equal(listed.status, 200);
  assert.deepEqual(
    listed.json.map((c) => [c.id, c.isActivated]),
    [
      [ACTIVE_CONNECTOR.id, true],
      [INACTIVE_CONNECTOR.id, false],
    ],
  );
  assert.deepEqual(listed.json[0].features.configs[0].fields, {
    title: { enabled: true, required: true },
    description: { enabled: true, required: false },
  });
  assert.deepEqual((await listConnectors(undefined, 'CRM')).json, []);
  assert.equal((await listConnectors({ 'x-tovra-organization-id': OWN_ORGANIZATION.id })).status, 401);
  assert.equal((await listConnectors({ Authorization: `Bearer ${accessToken}` })).status, 400);
  sim.switches.set({ connectorList: '503' });
  assert.equal((await listConnectors()).status, 503);
});

test('a connector call needs the bearer and an active connector of the named organisation', async () => {
  const cases = [
    [{ token: null }, 401],
    [{ token: 'not-a-token' }, 401],
    [{ connector: null }, 404],
    [{ connector: INACTIVE_CONNECTOR }, 404],
    [{ organizationId: 'a4e2b9c7-61d3-4f8a-b0e5-93c1d7f2a6b8' }, 403],
  ];
  for (const [who, status] of cases)
    assert.equal(
      (await call({ action: 'GET_RECORDS', installedConnectorId: ACTIVE_CONNECTOR.id, request: requester }, who))
        .status,
      status,
      JSON.stringify(who),
    );
  assert.equal((await call({ action: 'DELETE_RECORD', request: requester })).status, 400);
  assert.equal(
    (await call({ action: 'GET_RECORDS', installedConnectorId: INACTIVE_CONNECTOR.id, request: requester })).status,
    400,
  );
  const preflight = await fetch(`${sim.baseUrl}/connect-si/v1/call`, {
    method: 'OPTIONS',
    headers: {
      Origin: PAGE_ORIGIN,
      'Access-Control-Request-Method': 'POST',
      'Access-Control-Request-Headers': 'x-tovra-installed-connector-id',
    },
  });
  assert.equal(preflight.status, 204);
  assert.match(preflight.headers.get('access-control-allow-headers'), /x-tovra-installed-connector-id/);
});

test('record creation answers the number 42, and each switch its own answer', async () => {
  const made = await createRecord();
  assert.deepEqual([made.status, made.json], [200, { externalId: '42' }]);
  assert.deepEqual(sim.log.list().at(-1).body, {
    action: 'CREATE_RECORD',
    request: { title: 'Écran noir', description: '', ...requester },
  });
  assert.equal(
    (await createRecord({ title: 'x', userEmail: 'autre@tovra.test', userLogin: 'autre' })).json.errorCode,
    'CONNECTORS_REQUESTOR_NOT_FOUND',
  );
  const cases = [
    ['201', 201, '{"externalId":"42"}'],
    ['500', 500, '{"message":"Simulated failure"}'],
    ['empty', 200, ''],
    ['notJson', 200, 'Ticket enregistré'],
    ['noExternalId', 200, '{}'],
  ];
  for (const [mode, status, text] of cases) {
    sim.switches.set({ createRecordAnswer: mode });
    const answer = await createRecord();
    assert.deepEqual([answer.status, answer.text], [status, text], mode);
  }
});

test('the records of the test user, and each switch its own answer', async () => {
  const listed = await getRecords();
  assert.deepEqual([listed.status, listed.json], [200, RECORDS]);
  assert.equal(RECORDS[0].description.split('\n\n').length, 8);
  assert.equal(RECORDS[1].recordUrl, 'javascript:alert(1)');
  assert.deepEqual(
    (await getRecords({ userEmail: TEST_USER.email, userLogin: 'autre' })).json.errorCode,
    'CONNECTORS_REQUESTOR_NOT_FOUND',
  );
  const cases = [
    ['emptyList', 200, (answer) => assert.deepEqual(answer.json, [])],
    ['notJson', 200, (answer) => assert.equal(answer.json, undefined)],
    ['notList', 200, (answer) => assert.deepEqual(answer.json, { records: RECORDS })],
    ['requesterNotFound', 404, (answer) => assert.equal(answer.json.errorCode, 'CONNECTORS_REQUESTOR_NOT_FOUND')],
    ['500', 500, (answer) => assert.equal(answer.json.errorCode, undefined)],
  ];
  for (const [mode, status, check] of cases) {
    sim.switches.set({ getRecordsAnswer: mode });
    const answer = await getRecords();
    assert.equal(answer.status, status, mode);
    check(answer);
  }
});

test('the connector switches refuse unknown values', async () => {
  for (const [name, value] of [
    ['connectorList', 'down'],
    ['createRecordAnswer', 'nothing'],
    ['getRecordsAnswer', '42x'],
  ]) {
    assert.throws(() => sim.switches.set({ [name]: value }), /invalid value/);
  }
});
