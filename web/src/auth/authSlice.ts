import { createSlice, isAnyOf, type PayloadAction } from '@reduxjs/toolkit';
import type { Organization } from '../shared/records/organization';
import { automaticSignInRefused, sessionNotSaved, setUnauthenticated, signInReturned } from '../store/authActions';
import {
  checkAuthentication,
  getUserProfile,
  getUserProfileAndSaveTokens,
  initAuthentication,
  login,
  loginWithPopup,
  loginWithRedirection,
  loginWithTeams,
  logout,
  refreshToken,
} from './sessionOperations';
import { decodeToken } from './tokenClaims';
import type { TokenSet } from '../shared/records/tokenSet';
import type { AuthUser, UserProfile } from '../shared/records/userProfile';

export interface AuthState {
  user: AuthUser;
  organization: Organization;
  organizations: Organization[];
  loginPending: boolean;
  loginError: boolean;
  logoutPending: boolean;
  loginErrorDetails: unknown;
  authenticated: boolean;
  tokens: TokenSet | null;
  forceLogin: boolean;
  /**
   * This page load is a sign-in return and no profile has loaded since: a sign-in started now
   * is the start chain's new sign-in. The return's failure text, when it failed.
   */
  signInReturn: { failure?: string } | null;
  /** Why the session's token set could not be stored; no new sign-in starts while it is set. */
  saveFailure: string | null;
}

const emptyUser = (): AuthUser => ({ organizationId: '', email: '', userId: '' });

export const initialAuthState: AuthState = {
  user: emptyUser(),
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
};

/** The user after the profile: its fields but the organizations and roles, then the roles and the application's roles. */
function profileUser(answer: UserProfile, resource: string | undefined): AuthUser {
  const { childOrganizations: _children, organization: _organization, roles, ...fields } = answer;
  return {
    ...emptyUser(),
    ...fields,
    roles,
    appRoles: resource === undefined ? undefined : roles?.[resource],
  } as AuthUser;
}

function sortedOrganizations(answer: UserProfile): Organization[] {
  const list = [answer.organization, ...(answer.childOrganizations ?? [])].filter((o): o is Organization => Boolean(o));
  return list.sort((a, b) => String(a.name ?? '').localeCompare(String(b.name ?? '')));
}

/** Takes `sub`, `email` and `organizationId` of the access token; false when its claims do not decode. */
function applyClaims(state: AuthState, tokens: TokenSet): boolean {
  const claims = decodeToken(tokens.accessToken);
  if (!claims) return false;
  state.user = {
    ...state.user,
    userId: claims.sub ?? '',
    email: claims.email ?? '',
    organizationId: claims.organizationId ?? '',
  };
  return true;
}

function signInFailed(state: AuthState, details: unknown) {
  state.user = emptyUser();
  state.loginPending = false;
  state.loginError = true;
  state.loginErrorDetails = details;
  state.authenticated = false;
  state.tokens = null;
}

function signInSucceeded(state: AuthState) {
  state.loginError = false;
  state.loginErrorDetails = null;
  state.forceLogin = false;
}

export const authSlice = createSlice({
  name: 'auth',
  initialState: initialAuthState,
  reducers: {},
  extraReducers: (builder) => {
    builder
      .addCase(setUnauthenticated, (state) => {
        state.user = emptyUser();
        state.organizations = [];
        state.organization = {};
        state.authenticated = false;
        state.loginPending = false;
        state.logoutPending = false;
      })
      .addCase(initAuthentication.pending, (state) => {
        state.loginPending = true;
      })
      .addCase(login.pending, (state) => {
        state.user = emptyUser();
        state.loginError = false;
        state.loginErrorDetails = null;
        state.authenticated = false;
        state.tokens = null;
        state.loginPending = true;
      })
      .addCase(checkAuthentication.fulfilled, (state, { payload }) => {
        state.authenticated = payload.isAuthenticated;
        if (payload.isAuthenticated && payload.tokens) state.tokens = payload.tokens;
      })
      .addCase(getUserProfile.fulfilled, (state, { payload, meta }) => {
        state.user = profileUser(payload, meta.authorizationResource);
        state.organizations = sortedOrganizations(payload);
        state.organization = payload.organization ?? {};
        state.authenticated = true;
        state.loginPending = false;
        state.signInReturn = null;
      })
      .addCase(sessionNotSaved, (state, { payload }) => {
        state.saveFailure = payload.reason;
        state.tokens = payload.tokens;
        state.loginPending = false;
      })
      .addCase(getUserProfileAndSaveTokens.pending, (state) => {
        state.saveFailure = null;
      })
      .addCase(signInReturned, (state, { payload }) => {
        state.signInReturn = payload === undefined ? {} : { failure: payload };
      })
      // An earlier failure of the chain (a refused refresh) says more than the refusal.
      .addCase(automaticSignInRefused, (state, { payload }) => signInFailed(state, state.loginErrorDetails ?? payload))
      .addCase(loginWithRedirection.fulfilled, signInSucceeded)
      .addCase(refreshToken.fulfilled, (state, { payload }) => {
        if (!applyClaims(state, payload)) return;
        state.tokens = payload;
        state.authenticated = true;
      })
      .addCase(logout.pending, (state) => {
        state.logoutPending = true;
      })
      .addCase(logout.fulfilled, (state) => {
        state.user = emptyUser();
        state.organizations = [];
        state.organization = {};
        state.loginPending = false;
        state.loginError = false;
        state.loginErrorDetails = null;
        state.authenticated = false;
        state.tokens = null;
        state.forceLogin = true;
      })
      .addMatcher(
        isAnyOf(loginWithPopup.fulfilled, loginWithTeams.fulfilled),
        (state, { payload }: PayloadAction<TokenSet>) => {
          signInSucceeded(state);
          if (!payload) return;
          state.tokens = payload;
          applyClaims(state, payload);
        },
      )
      .addMatcher(
        isAnyOf(
          refreshToken.rejected,
          getUserProfile.rejected,
          login.rejected,
          loginWithPopup.rejected,
          loginWithTeams.rejected,
          loginWithRedirection.rejected,
        ),
        (state, action) => signInFailed(state, action.payload ?? null),
      );
  },
});
