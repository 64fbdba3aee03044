import { describe, expect, it, vi } from 'vitest';
import { createFetchWithRefresh } from './fetchWithRefresh';
import { standInSession, type StandInOptions } from './test-utils/testSession';

/** A stand-in fetch answering with the planned statuses in turn and recording the bearers. */
function plannedFetch(statuses: number[]) {
  const bearers: (string | null)[] = [];
  const impl = vi.fn(async (_url: string | URL | Request, init?: RequestInit) => {
    bearers.push(new Headers(init?.headers).get('Authorization'));
    return new Response(null, { status: statuses.shift() ?? 200 });
  });
  return { impl: impl as unknown as typeof fetch, bearers };
}

describe('fetchWithRefresh', () => {
  it.each([
    {
      name: 'ok answer: returned as it is',
      session: { authenticated: true, accessToken: 'old' },
      statuses: [200],
      status: 200,
      bearers: ['Bearer old'],
      refreshes: 0,
      logins: 0,
    },
    {
      name: '401 then refresh then 200',
      session: { authenticated: true, accessToken: 'old', refreshGives: 'new' },
      statuses: [401, 200],
      status: 200,
      bearers: ['Bearer old', 'Bearer new'],
      refreshes: 1,
      logins: 0,
    },
    {
      name: '401 twice: the last 401 answer and a new sign-in',
      session: { authenticated: true, accessToken: 'old', refreshGives: 'new' },
      statuses: [401, 401],
      status: 401,
      bearers: ['Bearer old', 'Bearer new'],
      refreshes: 1,
      logins: 1,
    },
    {
      name: 'signed out: no bearer, the refresh fails, a new sign-in',
      session: {},
      statuses: [401],
      status: 401,
      bearers: [null],
      refreshes: 1,
      logins: 1,
    },
    {
      name: 'other failures are returned without refresh',
      session: { authenticated: true, accessToken: 'old', refreshGives: 'new' },
      statuses: [500],
      status: 500,
      bearers: ['Bearer old'],
      refreshes: 0,
      logins: 0,
    },
  ] satisfies { session: StandInOptions; [k: string]: unknown }[])('$name', async (row) => {
    const { session, calls } = standInSession(row.session);
    const { impl, bearers } = plannedFetch([...row.statuses]);
    const answer = await createFetchWithRefresh(session, impl)('https://chat.test/ask', {
      method: 'POST',
      headers: { 'Content-Type': 'application/json' },
      body: '{}',
    });
    expect(answer.status).toBe(row.status);
    expect(bearers).toEqual(row.bearers);
    expect(calls.refreshToken).toBe(row.refreshes);
    expect(calls.refreshLogin).toEqual(Array(row.logins).fill({ idpAlias: 'org-idp', channelType: 'WEB' }));
  });

  it('with no refresh allowed, a 401 goes straight to a new sign-in', async () => {
    const { session, calls } = standInSession({ authenticated: true, accessToken: 'old', refreshGives: 'new' });
    const { impl } = plannedFetch([401]);
    expect((await createFetchWithRefresh(session, impl)('https://chat.test/ask', {}, 0)).status).toBe(401);
    expect(calls.refreshToken).toBe(0);
    expect(calls.refreshLogin).toHaveLength(1);
  });

  it('fails with the browser error when no answer comes, without refresh', async () => {
    const { session, calls } = standInSession({ authenticated: true, accessToken: 'old', refreshGives: 'new' });
    const failing = (async () => {
      throw new TypeError('Failed to fetch');
    }) as typeof fetch;
    await expect(createFetchWithRefresh(session, failing)('https://chat.test/ask')).rejects.toThrow('Failed to fetch');
    expect(calls.refreshToken).toBe(0);
  });
});
