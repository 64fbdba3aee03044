// The front-end error codes of a rejected operation, by which its notification is chosen.

export const ErrorCode = {
  APPS_NOT_FOUND: 'APPS_NOT_FOUND',
  CONFIG_NOT_FOUND: 'CONFIG_NOT_FOUND',
  UNKNOWN_ERROR: 'UNKNOWN_ERROR',
  ACCESS_DENIED: 'ACCESS_DENIED',
} as const;
export type ErrorCode = (typeof ErrorCode)[keyof typeof ErrorCode];
