import type { UnknownAction } from '@reduxjs/toolkit';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { automaticSignInRefused, setUnauthenticated, signInReturned } from '../store/authActions';
import { authSlice, initialAuthState, type AuthState } from './authSlice';
import {
  checkAuthentication,
  exchangeCodeForTokens,
  getUserProfile,
  getUserProfileAndSaveTokens,
  initAuthentication,
  login,
  loginWithPopup,
  loginWithRedirection,
  loginWithTeams,
  logout,
  endSession,
  refreshLogin,
  refreshToken,
} from './sessionOperations';
import { jwt } from './test-utils/testTokens';
import type { UserProfile } from '../shared/records/userProfile';

const reduce = (state: AuthState, action: UnknownAction) => authSlice.reducer(state, action);
const claims = { sub: 'u-7', email: 'zoé@tovra.test', organizationId: 'org-1' };
const tokens = { accessToken: jwt(claims), refreshToken: 'r', idToken: 'i' };
const user = { organizationId: 'old-org', email: 'old@x', userId: 'old', userLogin: 'kept' };

/** A signed-in state with everything set, to see what each action clears. */
const busy: AuthState = {
  ...initialAuthState,
  user,
  organization: { id: 'org-1' },
  organizations: [{ id: 'org-1' }],
  loginPending: true,
  loginError: true,
  logoutPending: true,
  loginErrorDetails: 'earlier',
  authenticated: true,
  tokens: { accessToken: 'old' },
  forceLogin: true,
  signInReturn: { failure: 'earlier return' },
};
const emptyUser = { organizationId: '', email: '', userId: '' };
const claimsUser = { ...user, userId: 'u-7', email: 'zoé@tovra.test', organizationId: 'org-1' };
const failure = { user: emptyUser, loginPending: false, loginError: true, authenticated: false, tokens: null };

const pending = (thunk: { pending: (id: string, arg: never) => UnknownAction }) =>
  thunk.pending('id', undefined as never);
const fulfilled = (thunk: { fulfilled: (payload: never, id: string, arg: never) => UnknownAction }, payload: unknown) =>
  thunk.fulfilled(payload as never, 'id', undefined as never);
const profileLoaded = (answer: UserProfile, authorizationResource: string | undefined) =>
  getUserProfile.fulfilled(answer, 'id', undefined as never, { authorizationResource });
const rejected = (
  thunk: { rejected: (e: null, id: string, arg: never, payload: never) => UnknownAction },
  payload: unknown,
) => thunk.rejected(null, 'id', undefined as never, payload as never);

describe('auth slice', () => {
  // Unreadable claims are warned about; the rows check what the slice does with them.
  beforeEach(() => void vi.spyOn(console, 'warn').mockImplementation(() => {}));
  afterEach(() => vi.restoreAllMocks());

  it('starts empty', () => {
    expect(authSlice.reducer(undefined, { type: 'x' })).toEqual({
      user: emptyUser,
      organization: {},
      organizations: [],
      loginPending: false,
      loginError: false,
      logoutPending: false,
      loginErrorDetails: null,
      authenticated: false,
      tokens: null,
      forceLogin: false,
      signInReturn: null,
      saveFailure: null,
    });
  });

  const table: [string, AuthState, UnknownAction, Partial<AuthState>][] = [
    ['initAuthentication pending', initialAuthState, pending(initAuthentication), { loginPending: true }],
    [
      'login pending',
      busy,
      pending(login),
      {
        user: emptyUser,
        loginError: false,
        loginErrorDetails: null,
        authenticated: false,
        tokens: null,
        loginPending: true,
      },
    ],
    [
      'checkAuthentication fulfilled, signed in',
      initialAuthState,
      fulfilled(checkAuthentication, { isAuthenticated: true, tokens }),
      { authenticated: true, tokens },
    ],
    [
      'checkAuthentication fulfilled, signed out',
      busy,
      fulfilled(checkAuthentication, { isAuthenticated: false }),
      { authenticated: false },
    ],
    [
      'loginWithRedirection fulfilled',
      busy,
      fulfilled(loginWithRedirection, undefined),
      { loginError: false, loginErrorDetails: null, forceLogin: false },
    ],
    ...[loginWithPopup, loginWithTeams].map(
      (thunk) =>
        [
          `${thunk.typePrefix} fulfilled`,
          busy,
          fulfilled(thunk, tokens),
          { loginError: false, loginErrorDetails: null, forceLogin: false, tokens, user: claimsUser },
        ] as [string, AuthState, UnknownAction, Partial<AuthState>],
    ),
    [
      'refreshToken fulfilled',
      { ...busy, authenticated: false },
      fulfilled(refreshToken, tokens),
      { user: claimsUser, tokens, authenticated: true },
    ],
    [
      'refreshToken fulfilled, claims unreadable',
      { ...busy, authenticated: false },
      fulfilled(refreshToken, { accessToken: 'x.%%.y' }),
      {},
    ],
    ['logout pending', initialAuthState, pending(logout), { logoutPending: true }],
    ['end-session pending', initialAuthState, pending(endSession), { logoutPending: true }],
    [
      'logout fulfilled',
      busy,
      fulfilled(logout, undefined),
      {
        user: emptyUser,
        organizations: [],
        organization: {},
        loginPending: false,
        loginError: false,
        loginErrorDetails: null,
        authenticated: false,
        tokens: null,
        forceLogin: true,
      },
    ],
    ...[refreshToken, getUserProfile, login, loginWithPopup, loginWithTeams, loginWithRedirection].map(
      (thunk) =>
        [`${thunk.typePrefix} rejected`, busy, rejected(thunk, 'why'), { ...failure, loginErrorDetails: 'why' }] as [
          string,
          AuthState,
          UnknownAction,
          Partial<AuthState>,
        ],
    ),
    ['signInReturned, failed', initialAuthState, signInReturned('no code'), { signInReturn: { failure: 'no code' } }],
    ['signInReturned, with a set', initialAuthState, signInReturned(undefined), { signInReturn: {} }],
    [
      'automaticSignInRefused',
      { ...initialAuthState, loginPending: true, signInReturn: {} },
      automaticSignInRefused('refused'),
      { ...failure, loginErrorDetails: 'refused' },
    ],
    ['automaticSignInRefused after a failure of the chain', busy, automaticSignInRefused('refused'), failure],
    [
      'setUnauthenticated',
      busy,
      setUnauthenticated(),
      {
        user: emptyUser,
        organizations: [],
        organization: {},
        authenticated: false,
        loginPending: false,
        logoutPending: false,
      },
    ],
  ];

  it.each(table)('%s', (_, before, action, change) => {
    expect(reduce(before, action)).toEqual({ ...before, ...change });
  });

  it.each([
    pending(checkAuthentication),
    rejected(checkAuthentication, 'x'),
    fulfilled(initAuthentication, undefined),
    rejected(initAuthentication, 'x'),
    pending(refreshLogin),
    fulfilled(refreshLogin, undefined),
    pending(exchangeCodeForTokens),
    fulfilled(exchangeCodeForTokens, tokens),
    rejected(exchangeCodeForTokens, 'x'),
    pending(getUserProfileAndSaveTokens),
    rejected(getUserProfileAndSaveTokens, 'x'),
    rejected(logout, 'x'),
    fulfilled(login, tokens),
  ])('$type changes nothing', (action) => {
    expect(reduce(busy, action)).toEqual(busy);
  });

  it('takes the profile: fields without organizations and roles, then the roles; organizations sorted by name', () => {
    const answer = {
      id: 'u-7',
      email: 'zoé@tovra.test',
      userLogin: 'zoe',
      roles: { 'lumentrix-platform': ['chat'], account: ['view'] },
      organization: { id: 'c', name: 'c' },
      childOrganizations: [
        { id: 'b', name: 'b' },
        { id: 'a', name: 'a' },
      ],
    };
    const state = reduce({ ...busy, authenticated: false }, profileLoaded(answer, 'lumentrix-platform'));
    expect(state.user).toEqual({
      organizationId: '',
      email: 'zoé@tovra.test',
      userId: '',
      id: 'u-7',
      userLogin: 'zoe',
      roles: answer.roles,
      appRoles: ['chat'],
    });
    expect(Object.keys(state.user).slice(-2)).toEqual(['roles', 'appRoles']);
    expect(state.organizations.map((o) => o.name)).toEqual(['a', 'b', 'c']);
    expect(state.organization).toEqual({ id: 'c', name: 'c' });
    expect(state.authenticated).toBe(true);
    expect(state.loginPending).toBe(false);
    // the start chain has its session: a later failure may sign in again
    expect(state.signInReturn).toBeNull();
  });

  it.each([
    ['account', ['view']],
    ['absent-resource', undefined],
    [undefined, undefined],
  ])('takes the roles under the resource handed with the profile (%s) as the application roles', (resource, roles) => {
    const answer = { roles: { 'lumentrix-platform': ['chat'], account: ['view'] } };
    expect(reduce(initialAuthState, profileLoaded(answer, resource)).user.appRoles).toEqual(roles);
  });
});
