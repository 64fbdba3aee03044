// Stand-in session for the client tests: a real store with stand-in auth operations.
import { configureStore, createAsyncThunk, createSlice, type PayloadAction } from '@reduxjs/toolkit';
import type { AppData } from '../desktopHeaders';
import type { LoginHint } from '../session';
import { storeSession } from '../storeSession';

export interface StandInOptions {
  authenticated?: boolean;
  accessToken?: string;
  desktopInfos?: AppData | null;
  /** What the refresh yields: a new token, or a failure. */
  refreshGives?: string | 'fail';
}

export function standInSession(options: StandInOptions = {}) {
  const calls = { refreshToken: 0, refreshLogin: [] as LoginHint[] };
  const refreshToken = createAsyncThunk('auth/refreshToken', async () => {
    calls.refreshToken += 1;
    await new Promise((ok) => setTimeout(ok, 100));
    if (options.refreshGives === undefined || options.refreshGives === 'fail') throw new Error('no refresh token');
    return { accessToken: options.refreshGives };
  });
  const refreshLogin = createAsyncThunk('auth/refreshLogin', async (hint: LoginHint) => {
    calls.refreshLogin.push(hint);
  });
  const auth = createSlice({
    name: 'auth',
    initialState: {
      authenticated: options.authenticated ?? false,
      tokens: options.accessToken ? { accessToken: options.accessToken } : null,
    },
    reducers: {},
    extraReducers: (builder) => {
      builder.addCase(refreshToken.fulfilled, (state, action: PayloadAction<{ accessToken: string }>) => {
        state.tokens = action.payload;
      });
    },
  });
  const userContext = createSlice({
    name: 'userContext',
    initialState: {
      desktopInfos: options.desktopInfos ?? null,
      channelType: 'WEB',
      appOrganization: { keycloakIdpAlias: 'app-idp' },
      organization: { keycloakIdpAlias: 'org-idp' },
    },
    reducers: {},
  });
  const store = configureStore({ reducer: { auth: auth.reducer, userContext: userContext.reducer } });
  return { store, calls, session: storeSession(() => store, { refreshToken, refreshLogin }) };
}
