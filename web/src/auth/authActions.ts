import { createAction } from '@reduxjs/toolkit';

/** Ends the session in the slice without a sign-in (the login card follows on EMBED and TEAMS). */
export const setUnauthenticated = createAction('auth/setUnauthenticated');

/** The redirect sign-in came back to this page load, with the return's failure text if it failed. */
export const signInReturned = createAction<string | undefined>('auth/signInReturned');

/** A new sign-in that no user asked for, refused because the start chain has had its one; the text says why. */
export const automaticSignInRefused = createAction<string>('auth/automaticSignInRefused');
