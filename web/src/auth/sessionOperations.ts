import type { AxiosInstance } from 'axios';
import type { AppDispatch } from '../store/storeTypes';
import { createAppThunk } from '../store/createAppThunk';
import { iamApiOf } from '../store/appServices';
import { ChannelType } from '../shared/channelType';
import { headerText } from '../http/headerValues';
import type { LoginHint } from '../http/session';
import { automaticSignInRefused, saveFailureText, sessionNotSaved, setUnauthenticated } from '../store/authActions';
import { buildLogoutUrl } from './authAddresses';
import { requireAuthConfig, type AuthConfig } from './authConfig';
import { popupSignIn } from './popupSignIn';
import { startRedirectSignIn } from './redirectSignIn';
import { AUTH_FORCE_LOGIN_AFTER_LOGOUT, AUTH_SIGN_IN_RETRIED } from './sessionKeys';
import { isRedirectChannel, type SignInCode, type SignInOptions } from './signInChannels';
import { teamsSignIn } from './teamsSignIn';
import { decodeToken, isTokenValid } from './tokenClaims';
import { exchangeCode, refreshTokens } from './tokenRequests';
import type { ThunkAction, UnknownAction } from '@reduxjs/toolkit';
import type { TokenSet } from '../shared/records/tokenSet';
import type { AppServices, TokenStorage } from '../store/appServices';
import type { RootState } from '../store/storeTypes';
import type { AuthState } from './authSlice';
import type { UserProfile } from '../shared/records/userProfile';

export { setUnauthenticated };

/** A rejection value: the error's message, else the fallback (followed by the value when asked). */
function failureText(error: unknown, fallback: string, withValue = false): string {
  if (error instanceof Error) return error.message;
  return withValue ? `${fallback}${String(error)}` : fallback;
}

export interface CheckResult {
  isAuthenticated: boolean;
  tokens?: TokenSet;
}

export interface InitAuthenticationArgs {
  channelType: ChannelType | null;
  keycloakIdpAlias?: string;
}

export interface LoginArgs extends SignInOptions {
  channelType?: ChannelType | null;
}

export interface ExchangeArgs {
  config: AuthConfig;
  code: string;
  codeVerifier: string;
  redirectUri: string;
}

export interface ProfileArgs {
  iamInstance: AxiosInstance;
  organizationId?: string;
  userId?: string;
  accessToken: string;
}

export interface LogoutArgs {
  channelType?: ChannelType | null;
  idpAlias?: string;
}

const optionalHeaderText = (value: unknown) =>
  value === undefined || value === null ? undefined : headerText(String(value));

export const PROFILE_PATH = '/v1/users/me?extraFields=organization&extraFields=childOrganizations';

export const exchangeCodeForTokens = createAppThunk<TokenSet, ExchangeArgs, { rejectValue: string }>(
  'auth/exchangeCodeForTokens',
  async ({ config, code, codeVerifier, redirectUri }, { rejectWithValue }) => {
    try {
      return await exchangeCode(config, { code, codeVerifier, redirectUri });
    } catch (error) {
      return rejectWithValue(failureText(error, 'Token exchange failed'));
    }
  },
);

/** Sends one refresh request for the stored set and stores the new set; a failure clears the stored set. */
async function refreshStoredTokens(storage: TokenStorage, config: AuthConfig): Promise<TokenSet> {
  try {
    const stored = await storage.loadTokens();
    if (!stored?.refreshToken) throw new Error('No refresh token available');
    const tokens = await refreshTokens(config, stored.refreshToken);
    await storage.saveTokens(tokens);
    return tokens;
  } catch (error) {
    storage.clearTokens();
    throw error;
  }
}

// The rejection value is a text; it is left untyped so the API clients can take this operation.
// A refresh started while another runs, by the session check or an API client, shares its
// request: the identity server retires a refresh token at its first use.
export const refreshToken = createAppThunk<TokenSet, void>(
  'auth/refreshToken',
  async (_, { extra, rejectWithValue }) => {
    try {
      return await extra.joinRefresh(() => refreshStoredTokens(extra.tokenStorage, extra.authConfig()));
    } catch (error) {
      return rejectWithValue(failureText(error, 'Token refresh failed'));
    }
  },
);

export const checkAuthentication = createAppThunk<CheckResult, void, { rejectValue: string }>(
  'auth/checkAuthentication',
  async (_, { dispatch, extra, rejectWithValue }) => {
    try {
      const tokens = await extra.tokenStorage.loadTokens();
      if (!tokens?.accessToken) return { isAuthenticated: false };
      if (isTokenValid(tokens.accessToken)) return { isAuthenticated: true, tokens };
      if (!tokens.refreshToken) return { isAuthenticated: false };
      const refreshed = await dispatch(refreshToken());
      if (refreshToken.fulfilled.match(refreshed)) return { isAuthenticated: true, tokens: refreshed.payload };
      extra.tokenStorage.clearTokens();
      return { isAuthenticated: false };
    } catch (error) {
      return rejectWithValue(failureText(error, 'Auth check failed'));
    }
  },
);

/** The resource whose roles of the profile are the application's roles, beside the profile. */
export interface ProfileMeta {
  authorizationResource: string | undefined;
}

export const getUserProfile = createAppThunk<
  UserProfile,
  ProfileArgs,
  { rejectValue: unknown; fulfilledMeta: ProfileMeta }
>(
  'auth/getUserProfile',
  async ({ iamInstance, organizationId, userId, accessToken }, { extra, fulfillWithValue, rejectWithValue }) => {
    try {
      const answer = await iamInstance.get<UserProfile>(PROFILE_PATH, {
        headers: {
          Authorization: `Bearer ${accessToken}`,
          'X-TOVRA-USER-ORGANIZATION-ID': optionalHeaderText(organizationId),
          'X-TOVRA-USER-ID': optionalHeaderText(userId),
        },
      });
      // A session: the start chain has ended, a later failure may sign in again.
      sessionStorage.removeItem(AUTH_SIGN_IN_RETRIED);
      return fulfillWithValue(answer.data, { authorizationResource: extra.authorizationResource() });
    } catch (error) {
      return rejectWithValue(error);
    }
  },
);

/** Stores a token set in the store's token storage. */
export const saveSessionTokens =
  (tokens: TokenSet): ThunkAction<Promise<void>, RootState, AppServices, UnknownAction> =>
  (_dispatch, _getState, extra) =>
    extra.tokenStorage.saveTokens(tokens);

export const getUserProfileAndSaveTokens = createAppThunk<void, { tokens: TokenSet }>(
  'auth/getUserProfileAndSaveTokens',
  async ({ tokens }, { dispatch, extra }) => {
    try {
      await extra.tokenStorage.saveTokens(tokens);
    } catch (error) {
      dispatch(sessionNotSaved({ reason: saveFailureText(error), tokens }));
      throw error;
    }
    const claims = decodeToken(tokens.accessToken);
    if (!claims) throw new Error('The access token does not decode');
    const iamInstance = iamApiOf(extra);
    void dispatch(
      getUserProfile({
        iamInstance,
        organizationId: claims.organizationId,
        userId: claims.sub,
        accessToken: tokens.accessToken,
      }),
    );
  },
);

export const loginWithRedirection = createAppThunk<void, SignInOptions, { rejectValue: string }>(
  'auth/loginWithRedirection',
  async (options, { extra, rejectWithValue }) => {
    try {
      await startRedirectSignIn(options, {
        storage: sessionStorage,
        location: window.location,
        config: extra.authConfig(),
      });
    } catch (error) {
      return rejectWithValue(failureText(error, 'Login failed with error ', true));
    }
  },
);

/** Exchanges the code of a popup or Teams sign-in, stores the set and asks for the profile. */
function codeSignIn(type: string, signIn: (options: SignInOptions, config: AuthConfig) => Promise<SignInCode>) {
  return createAppThunk<TokenSet, SignInOptions, { rejectValue: string }>(
    type,
    async (options, { dispatch, extra, rejectWithValue }) => {
      try {
        const config = extra.authConfig();
        const { code, codeVerifier, redirectUri } = await signIn(options, config);
        const exchange = await dispatch(exchangeCodeForTokens({ config, code, codeVerifier, redirectUri }));
        if (!exchangeCodeForTokens.fulfilled.match(exchange)) {
          return rejectWithValue(`Login failed with error ${exchange.payload ?? exchange.error.message}`);
        }
        await dispatch(getUserProfileAndSaveTokens({ tokens: exchange.payload }));
        return exchange.payload;
      } catch (error) {
        return rejectWithValue(failureText(error, 'Login failed with error ', true));
      }
    },
  );
}

export const loginWithPopup = codeSignIn('auth/loginWithPopup', (options, config) => popupSignIn(options, config));
export const loginWithTeams = codeSignIn('auth/loginWithTeams', teamsSignIn);

export const login = createAppThunk<TokenSet | void, LoginArgs, { rejectValue: string }>(
  'auth/login',
  async ({ channelType, idpAlias, forceLogin }, { dispatch, rejectWithValue }) => {
    const options = { forceLogin, idpAlias };
    const inner =
      channelType === ChannelType.TEAMS
        ? await dispatch(loginWithTeams(options))
        : channelType === ChannelType.EMBED
          ? await dispatch(loginWithPopup(options))
          : await dispatch(loginWithRedirection(options));
    if (inner.meta.requestStatus === 'rejected') {
      const text = inner.payload ?? ('error' in inner ? inner.error.message : undefined);
      return rejectWithValue(`Login failed with error ${text}`);
    }
    return inner.payload as TokenSet | void;
  },
);

/** The session slice of the store the operations run in. */
const authOf = (getState: () => unknown) => (getState() as { auth: AuthState }).auth;

/**
 * A new sign-in that no user asked for, after a failure: a sign-in that came back without a
 * session, or a session the platform no longer accepts. A start chain (a page load and the
 * sign-in returns it leads to) has one; the next failure ends in the login error with no
 * request, until a profile loads or the user acts.
 */
function newSignIn(dispatch: AppDispatch, getState: () => unknown, args: LoginArgs) {
  if (sessionStorage.getItem(AUTH_SIGN_IN_RETRIED) === 'true') {
    const failure = authOf(getState).signInReturn?.failure ?? 'The sign-in gave no usable session';
    dispatch(automaticSignInRefused(`Login failed with error ${failure}`));
    return;
  }
  sessionStorage.setItem(AUTH_SIGN_IN_RETRIED, 'true');
  void dispatch(login(args));
}

export const initAuthentication = createAppThunk<void, InitAuthenticationArgs>(
  'auth/initAuthentication',
  async ({ channelType, keycloakIdpAlias }, { dispatch, getState }) => {
    // A page load that is not a sign-in return begins a start chain.
    const { signInReturn } = authOf(getState);
    if (!signInReturn) sessionStorage.removeItem(AUTH_SIGN_IN_RETRIED);
    let forceLogin = false;
    if (sessionStorage.getItem(AUTH_FORCE_LOGIN_AFTER_LOGOUT) === 'true') {
      sessionStorage.removeItem(AUTH_FORCE_LOGIN_AFTER_LOGOUT);
      forceLogin = true;
    }
    const checked = await dispatch(checkAuthentication());
    const result = checkAuthentication.fulfilled.match(checked) ? checked.payload : undefined;
    if (!result) {
      console.error(
        'Error while trying to check the authentication. A re-authentication will be forced.',
        checked.payload,
      );
    }
    if (result?.isAuthenticated && result.tokens) {
      void dispatch(getUserProfileAndSaveTokens({ tokens: result.tokens }));
    } else if (isRedirectChannel(channelType)) {
      const args = { channelType, idpAlias: keycloakIdpAlias, forceLogin };
      if (signInReturn) newSignIn(dispatch, getState, args);
      else void dispatch(login(args));
    } else {
      dispatch(setUnauthenticated());
    }
  },
);

export const refreshLogin = createAppThunk<void, LoginHint>(
  'auth/refreshLogin',
  async ({ idpAlias, channelType }, { dispatch, getState }) => {
    const channel = (channelType ?? null) as ChannelType | null;
    if (isRedirectChannel(channel)) newSignIn(dispatch, getState, { channelType: channel, idpAlias });
    else dispatch(setUnauthenticated());
  },
);

/** The end-session step: the page leaves for the identity server's logout address. */
export const endSession = createAppThunk<void, { idpAlias?: string }, { rejectValue: string }>(
  'auth/logout',
  async ({ idpAlias }, { extra, rejectWithValue }) => {
    try {
      const tokens = await extra.tokenStorage.loadTokens();
      const url = buildLogoutUrl(requireAuthConfig(extra.authConfig()), {
        idToken: tokens?.idToken,
        redirectUri: window.location.href,
        idpAlias,
      });
      extra.tokenStorage.clearTokens();
      window.location.assign(url);
    } catch (error) {
      return rejectWithValue(failureText(error, 'Logout failed'));
    }
  },
);

/** Sign-out: through the identity server on the redirect channels, in place on the others. */
export const logout = createAppThunk<void, LogoutArgs, { rejectValue: string }>(
  'auth/logout',
  async ({ channelType, idpAlias }, { dispatch, extra, rejectWithValue }) => {
    if (isRedirectChannel(channelType)) {
      const ended = await dispatch(endSession({ idpAlias }));
      if (endSession.rejected.match(ended)) return rejectWithValue(ended.payload ?? 'Logout failed');
      return;
    }
    extra.tokenStorage.clearTokens();
    dispatch(setUnauthenticated());
  },
);
