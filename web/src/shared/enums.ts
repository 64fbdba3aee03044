// Enumerations shared by the layers, with the values the platform's API writes.

export const ChannelType = {
  WEB: 'WEB',
  EMBED: 'EMBED',
  DESKTOP: 'DESKTOP',
  TEAMS: 'TEAMS',
} as const;
export type ChannelType = (typeof ChannelType)[keyof typeof ChannelType];

export const ErrorCode = {
  APPS_NOT_FOUND: 'APPS_NOT_FOUND',
  CONFIG_NOT_FOUND: 'CONFIG_NOT_FOUND',
  UNKNOWN_ERROR: 'UNKNOWN_ERROR',
  ACCESS_DENIED: 'ACCESS_DENIED',
} as const;
export type ErrorCode = (typeof ErrorCode)[keyof typeof ErrorCode];
