import { createAsyncThunk } from '@reduxjs/toolkit';
import type { LoginHint } from '../config/api/session';

// Stand-ins until the session slice lands: there is no stored session to refresh, and no
// sign-in to start.
export const refreshToken = createAsyncThunk<{ accessToken: string }, void>('auth/refreshToken', async () => {
  throw new Error('No session to refresh');
});

export const refreshLogin = createAsyncThunk<void, LoginHint>('auth/refreshLogin', async () => {});
