// The channel the application runs in, with the values the platform's API writes.

export const ChannelType = {
  WEB: 'WEB',
  EMBED: 'EMBED',
  DESKTOP: 'DESKTOP',
  TEAMS: 'TEAMS',
} as const;
export type ChannelType = (typeof ChannelType)[keyof typeof ChannelType];
