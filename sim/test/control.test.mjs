import assert from 'node:assert/strict';
import { after, before, beforeEach, describe, test } from 'node:test';
import { DESKTOP_ORIGIN, PAGE_ORIGIN, exchangeCode, pkce, refresh, signedIn, startSim } from './lib/flow.mjs';

let sim;
before(async () => {
  sim = await startSim();
});
after(() => sim.stop());
beforeEach(async () => {
  await fetch(`${sim.baseUrl}/__sim/switches`, { method: 'DELETE' });
  await fetch(`${sim.baseUrl}/__sim/requests`, { method: 'DELETE' });
});

const control = (path, init) =>
  fetch(`${sim.baseUrl}/__sim/${path}`, init).then(async (res) => ({ status: res.status, body: await res.json() }));
const setSwitches = (value) =>
  control('switches', { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(value) });

describe('request log', () => {
  test('records method, path, query, headers and body of service requests only', async () => {
    await fetch(`${sim.baseUrl}/iam/v1/users/me?extraFields=organization&extraFields=childOrganizations`, {
      headers: { 'X-TOVRA-USER-ID': 'u1' },
    });
    await refresh(sim, 'not-a-token');
    await control('switches');

    const { body: entries } = await control('requests');
    assert.deepEqual(
      entries.map((e) => `${e.method} ${e.path}`),
      ['GET /iam/v1/users/me', 'POST /realms/tovra-local/protocol/openid-connect/token'],
    );
    assert.deepEqual(entries[0].query, { extraFields: ['organization', 'childOrganizations'] });
    assert.equal(entries[0].headers['x-tovra-user-id'], 'u1');
    assert.deepEqual(entries[1].body, {
      grant_type: 'refresh_token',
      client_id: 'lumentrix-chat',
      refresh_token: 'not-a-token',
    });

    await control('requests', { method: 'DELETE' });
    assert.deepEqual((await control('requests')).body, []);
  });
});

describe('switches', () => {
  test('refresh "400" fails every refresh until cleared, and the code exchange still works', async () => {
    const { tokens } = await signedIn(sim);
    assert.equal((await setSwitches({ refresh: '400' })).status, 200);

    const failed = await refresh(sim, tokens.refresh_token);
    assert.equal(failed.status, 400);
    assert.equal(failed.headers.get('access-control-allow-origin'), PAGE_ORIGIN);
    assert.equal((await failed.json()).error, 'invalid_grant');
    assert.equal((await refresh(sim, tokens.refresh_token)).status, 400);
    await signedIn(sim);

    await setSwitches({ refresh: null });
    assert.equal((await refresh(sim, tokens.refresh_token)).status, 200);
  });

  test('token "500" fails the code exchange', async () => {
    await setSwitches({ token: '500' });
    await assert.rejects(signedIn(sim), /code exchange answered 500/);
  });

  test('refuses unknown switches and values, changing nothing', async () => {
    await setSwitches({ refresh: '400' });
    for (const value of [
      { nonsense: '1' },
      { refresh: 'soon' },
      { login: 'maybe' },
      { refresh: '401', token: 'x' },
      ['refresh'],
    ]) {
      assert.equal((await setSwitches(value)).status, 400, JSON.stringify(value));
    }
    assert.deepEqual((await control('switches')).body, { refresh: '400' });
  });
});

describe('CORS', () => {
  const preflight = (origin, headers) =>
    fetch(`${sim.baseUrl}/iam/v1/users/me`, {
      method: 'OPTIONS',
      headers: {
        Origin: origin,
        'Access-Control-Request-Method': 'GET',
        'Access-Control-Request-Headers': headers.join(','),
      },
    });

  test('answers preflights of the page origins with every client header', async () => {
    const sent = [
      'authorization',
      'cache-control',
      'pragma',
      'content-type',
      'x-tovra-user-organization-id',
      'x-tovra-user-id',
      'x-tovra-organization-id',
      'x-tovra-conversation-id',
      'x-tovra-user-attrs',
      'x-tovra-resource-access',
      'x-tovra-desktop-version',
      'x-tovra-desktop-os-name',
      'x-tovra-desktop-os-version',
      'x-tovra-desktop-os-type',
      'x-tovra-desktop-mac-address',
      'x-tovra-desktop-username',
    ];
    for (const origin of [DESKTOP_ORIGIN, PAGE_ORIGIN, 'http://localhost:4173']) {
      const res = await preflight(origin, sent);
      assert.equal(res.status, 204, origin);
      assert.equal(res.headers.get('access-control-allow-origin'), origin);
      const allowed = res.headers.get('access-control-allow-headers').toLowerCase().split(', ');
      for (const header of sent) assert.ok(allowed.includes(header), header);
    }
  });

  test('refuses other origins and exposes the conversation header to allowed ones', async () => {
    for (const origin of ['https://example.com', 'http://10.0.0.1:5173', 'velto://elsewhere', 'null']) {
      const res = await preflight(origin, ['authorization']);
      assert.equal(res.status, 403, origin);
      assert.equal(res.headers.get('access-control-allow-origin'), null);
    }
    const res = await fetch(`${sim.baseUrl}/iam/v1/organizations/basic/tovra-demo`, {
      headers: { Origin: DESKTOP_ORIGIN },
    });
    assert.equal(res.headers.get('access-control-expose-headers'), 'x-tovra-conversation-id');
  });

  test('a refused code exchange stays readable by the page', async () => {
    const res = await exchangeCode(sim, {
      code: 'forged',
      redirectUri: `${PAGE_ORIGIN}/auth`,
      verifier: pkce().verifier,
    });
    assert.equal(res.status, 400);
    assert.equal(res.headers.get('access-control-allow-origin'), PAGE_ORIGIN);
  });
});
