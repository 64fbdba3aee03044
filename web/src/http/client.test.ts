// @vitest-environment node
import { createServer, type IncomingHttpHeaders, type Server } from 'node:http';
import type { AddressInfo } from 'node:net';
import { afterAll, beforeAll, beforeEach, describe, expect, it } from 'vitest';
import { API_TIMEOUT_MS, createApiClient } from './client';
import { createFetchWithRefresh } from './fetchWithRefresh';
import { standInSession, type StandInOptions } from './test-utils/testSession';

/** A loopback service answering each request with the next planned status (200 when none is left). */
let server: Server;
let base: string;
let plan: number[];
let seen: IncomingHttpHeaders[];

beforeAll(async () => {
  server = createServer((req, res) => {
    seen.push(req.headers);
    if (req.url === '/silent') return; // never answers
    const status = plan.shift() ?? 200;
    res.writeHead(status, { 'Content-Type': 'application/json' });
    res.end(JSON.stringify({ status, path: req.url }));
  });
  await new Promise<void>((ok) => server.listen(0, '127.0.0.1', ok));
  base = `http://127.0.0.1:${(server.address() as AddressInfo).port}/svc`;
});
afterAll(() => {
  server.closeAllConnections();
  server.close();
});
beforeEach(() => {
  plan = [];
  seen = [];
});

function clientWith(options: StandInOptions) {
  const standIn = standInSession(options);
  return { ...standIn, client: createApiClient({ baseURL: base, session: standIn.session }) };
}

const fullAppData = {
  app_version: '2.2.3',
  os_name: 'linux',
  os_version: '6.1.0',
  os_type: 'Linux',
  mac_address: '00:11:22:33:44:55',
  username: 'ada',
};

describe('request dressing', () => {
  it('sends the fixed headers and the time-out, and no bearer when signed out', async () => {
    const { client } = clientWith({ accessToken: 'kept' });
    const answer = await client.get('/items');
    expect(answer.data).toEqual({ status: 200, path: '/svc/items' });
    expect(client.defaults.timeout).toBe(API_TIMEOUT_MS);
    expect(seen[0]['cache-control']).toBe('no-store');
    expect(seen[0].pragma).toBe('no-cache');
    expect(seen[0].authorization).toBeUndefined();
    expect(Object.keys(seen[0]).filter((h) => h.startsWith('x-tovra-desktop-'))).toEqual([]);
  });

  it('sends the bearer when signed in', async () => {
    const { client } = clientWith({ authenticated: true, accessToken: 'abc' });
    await client.post('/items', { a: 1 });
    expect(seen[0].authorization).toBe('Bearer abc');
  });

  it.each([
    ['all six fields', fullAppData, 6, null],
    ['mac_address null', { ...fullAppData, mac_address: null }, 5, 'x-tovra-desktop-mac-address'],
    ['os_version empty', { ...fullAppData, os_version: '' }, 5, 'x-tovra-desktop-os-version'],
    ['no device data', null, 0, null],
  ])('sends desktop headers for %s', async (_name, desktopInfos, count, missing) => {
    const { client } = clientWith({ desktopInfos });
    await client.get('/items');
    const desktop = Object.keys(seen[0]).filter((h) => h.startsWith('x-tovra-desktop-'));
    expect(desktop).toHaveLength(count);
    if (missing) expect(desktop).not.toContain(missing);
    if (count > 0) expect(seen[0]['x-tovra-desktop-username']).toBe('ada');
  });
});

describe('failure and refresh rule', () => {
  it.each([
    {
      name: '401 then 200: one refresh, one repeat with the new bearer',
      session: { authenticated: true, accessToken: 'old', refreshGives: 'new' },
      plan: [401, 200],
      result: { data: { status: 200, path: '/svc/x' } },
      bearers: ['Bearer old', 'Bearer new'],
      refreshes: 1,
      logins: 0,
    },
    {
      name: '401 twice: one refresh, one repeat, then a new sign-in',
      session: { authenticated: true, accessToken: 'old', refreshGives: 'new' },
      plan: [401, 401],
      result: { error: { statusCode: 401, details: { status: 401, path: '/svc/x' } } },
      bearers: ['Bearer old', 'Bearer new'],
      refreshes: 1,
      logins: 1,
    },
    {
      name: 'failed refresh: a new sign-in, no repeat',
      session: { authenticated: true, accessToken: 'old', refreshGives: 'fail' },
      plan: [401],
      result: { error: { statusCode: 401, details: { status: 401, path: '/svc/x' } } },
      bearers: ['Bearer old'],
      refreshes: 1,
      logins: 1,
    },
    {
      name: 'signed-out 401: a new sign-in without refresh',
      session: { refreshGives: 'new' },
      plan: [401],
      result: { error: { statusCode: 401, details: { status: 401, path: '/svc/x' } } },
      bearers: [undefined],
      refreshes: 0,
      logins: 1,
    },
    {
      name: '500 rejects at once',
      session: { authenticated: true, accessToken: 'old', refreshGives: 'new' },
      plan: [500],
      result: { error: { statusCode: 500, details: { status: 500, path: '/svc/x' } } },
      bearers: ['Bearer old'],
      refreshes: 0,
      logins: 0,
    },
    {
      name: '403 rejects at once',
      session: { authenticated: true, accessToken: 'old' },
      plan: [403],
      result: { error: { statusCode: 403, details: { status: 403, path: '/svc/x' } } },
      bearers: ['Bearer old'],
      refreshes: 0,
      logins: 0,
    },
  ] as const)('$name', async (row) => {
    plan = [...row.plan];
    const { client, calls } = clientWith(row.session);
    const outcome = await client.get('/x').then(
      (answer) => ({ data: answer.data }),
      (error: unknown) => ({ error }),
    );
    expect(outcome).toEqual(row.result);
    expect(seen.map((h) => h.authorization)).toEqual(row.bearers);
    expect(calls.refreshToken).toBe(row.refreshes);
    expect(calls.refreshLogin).toEqual(Array(row.logins).fill({ idpAlias: 'app-idp', channelType: 'WEB' }));
  });

  it('gives 408 when no answer comes in time', async () => {
    const { client, calls } = clientWith({ authenticated: true, accessToken: 't', refreshGives: 'n' });
    await expect(client.get('/silent', { baseURL: base.replace('/svc', ''), timeout: 100 })).rejects.toEqual({
      statusCode: 408,
      error: 'Request timeout',
    });
    expect(calls.refreshToken).toBe(0);
  });

  it('gives 408 when the connection is refused', async () => {
    const { session } = standInSession();
    const closed = createApiClient({ baseURL: 'http://127.0.0.1:9', session });
    await expect(closed.get('/x')).rejects.toEqual({ statusCode: 408, error: 'Request timeout' });
  });

  it('passes on an error raised before sending', async () => {
    const { session } = standInSession();
    const client = createApiClient({ baseURL: base, session });
    client.interceptors.request.use(() => {
      throw new TypeError('bad request settings');
    });
    await expect(client.get('/x')).rejects.toBeInstanceOf(TypeError);
  });

  it('makes one refresh for three concurrent 401s', async () => {
    plan = [401, 401, 401];
    const { client, calls } = clientWith({ authenticated: true, accessToken: 'old', refreshGives: 'new' });
    const answers = await Promise.all([client.get('/a'), client.get('/b'), client.get('/c')]);
    expect(answers.map((a) => a.status)).toEqual([200, 200, 200]);
    expect(calls.refreshToken).toBe(1);
    expect(seen.slice(3).map((h) => h.authorization)).toEqual(['Bearer new', 'Bearer new', 'Bearer new']);
  });

  it('shares one refresh between the clients and the chat request', async () => {
    plan = [401, 401];
    const { client, session, calls } = clientWith({ authenticated: true, accessToken: 'old', refreshGives: 'new' });
    const other = createApiClient({ baseURL: base, session });
    const chat = createFetchWithRefresh(session);
    const [a, b, c] = await Promise.all([
      client.get('/a'),
      other.get('/b'),
      chat(`${base}/chat`, { method: 'POST' }, 1),
    ]);
    expect([a.status, b.status, c.status]).toEqual([200, 200, 200]);
    expect(calls.refreshToken).toBe(1);
  });
});
