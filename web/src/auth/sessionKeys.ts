// Session-storage keys that carry a redirect sign-in across its page loads.
export const AUTH_CODE_VERIFIER = 'authCodeVerifier';
export const AUTH_STATE = 'authState';
export const AUTH_CONFIG = 'authConfig';
export const AUTH_RETURN_URL = 'authReturnUrl';
export const AUTH_ERROR = 'authError';
export const AUTH_FORCE_LOGIN_AFTER_LOGOUT = 'authForceLoginAfterLogout';
/** "true" once the start chain has had its one automatic new sign-in after a failure. */
export const AUTH_SIGN_IN_RETRIED = 'authSignInRetried';

/** The keys of one redirect sign-in in progress. */
export const SIGN_IN_KEYS = [AUTH_CODE_VERIFIER, AUTH_STATE, AUTH_CONFIG, AUTH_RETURN_URL] as const;
