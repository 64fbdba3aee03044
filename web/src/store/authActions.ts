import { createAction, type UnknownAction } from '@reduxjs/toolkit';
import type { TokenSet } from '../shared/records/tokenSet';

/** Ends the session in the slice without a sign-in (the login card follows on EMBED and TEAMS). */
export const setUnauthenticated = createAction('auth/setUnauthenticated');

/** The redirect sign-in came back to this page load, with the return's failure text if it failed. */
export const signInReturned = createAction<string | undefined>('auth/signInReturned');

/** A new sign-in that no user asked for, refused because the start chain has had its one; the text says why. */
export const automaticSignInRefused = createAction<string>('auth/automaticSignInRefused');

/** The token set of a session could not be stored, for this reason; it is kept in memory to try again. */
export const sessionNotSaved = createAction<{ reason: string; tokens: TokenSet }>('auth/sessionNotSaved');

/** The text of a failure to store the token set: the native command reports its error as text. */
export function saveFailureText(error: unknown): string {
  if (typeof error === 'string') return error;
  if (error instanceof Error) return error.message;
  return String(error);
}

/** The session has ended: an in-place sign-out or end of session, or a sign-out through the identity server. */
export function isSignOut(action: UnknownAction): boolean {
  return setUnauthenticated.match(action) || action.type === 'auth/logout/fulfilled';
}
