import { createAction } from '@reduxjs/toolkit';

/** Ends the session in the slice without a sign-in (the login card follows on EMBED and TEAMS). */
export const setUnauthenticated = createAction('auth/setUnauthenticated');
