import { beforeEach, describe, expect, it, vi } from 'vitest';

const teams = vi.hoisted(() => ({
  initialize: vi.fn(async () => {}),
  authenticate: vi.fn(async (_request: { url: string; width: number; height: number }) => ''),
  notifySuccess: vi.fn(),
  notifyFailure: vi.fn(),
}));
vi.mock('@microsoft/teams-js', () => ({
  app: { initialize: teams.initialize },
  authentication: {
    authenticate: teams.authenticate,
    notifySuccess: teams.notifySuccess,
    notifyFailure: teams.notifyFailure,
  },
}));
const config = { clientId: 'lumentrix-chat', realm: 'r', url: 'https://id.example' };

const { notifyTeams, teamsSignIn } = await import('./teamsSignIn');

beforeEach(() => vi.clearAllMocks());

describe('Teams sign-in', () => {
  it('opens the authorization address at 600 by 535 after initialising, and takes back the code', async () => {
    teams.authenticate.mockImplementation(async ({ url }) =>
      JSON.stringify({ code: 'c', state: new URL(url).searchParams.get('state') }),
    );
    const result = await teamsSignIn({ idpAlias: 'acme' }, config);
    expect(teams.initialize).toHaveBeenCalledBefore(teams.authenticate);
    const { url, width, height } = teams.authenticate.mock.calls[0][0];
    expect([width, height]).toEqual([600, 535]);
    expect(new URL(url).searchParams.get('redirect_uri')).toBe(`${window.location.origin}/auth?teams`);
    expect(new URL(url).searchParams.get('kc_idp_hint')).toBe('acme');
    expect(result).toEqual({
      code: 'c',
      codeVerifier: expect.stringMatching(/^[\w-]{43}$/),
      redirectUri: `${window.location.origin}/auth?teams`,
    });
  });

  it('fails on another state, and with the reason Teams gives', async () => {
    teams.authenticate.mockResolvedValueOnce(JSON.stringify({ code: 'c', state: 'forged' }));
    await expect(teamsSignIn({}, config)).rejects.toThrow('does not match');
    teams.authenticate.mockRejectedValueOnce(new Error('CancelledByUser'));
    await expect(teamsSignIn({}, config)).rejects.toThrow('CancelledByUser');
  });

  it('reports the return page outcome', async () => {
    await notifyTeams({ failure: 'no_code' });
    expect(teams.notifyFailure).toHaveBeenCalledWith('no_code');
    await notifyTeams({ code: 'c', state: 's' });
    expect(teams.notifySuccess).toHaveBeenCalledWith('{"code":"c","state":"s"}');
  });
});
