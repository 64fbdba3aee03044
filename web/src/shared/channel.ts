import { isDesktop as desktopFlag } from './desktop';
import { ChannelType } from './channelType';

/** Host name of the Microsoft Teams web client. */
const TEAMS_WEB_HOST = 'teams.microsoft.com';

export interface ChannelEnv {
  isDesktop: boolean;
  win: Pick<Window, 'location' | 'parent' | 'self'>;
}

export function detectChannel({ isDesktop, win }: ChannelEnv = { isDesktop: desktopFlag, win: window }): ChannelType {
  try {
    if (isDesktop) return ChannelType.DESKTOP;
    if (win.location.hostname === TEAMS_WEB_HOST || win.location.search.includes('teams=true')) {
      return ChannelType.TEAMS;
    }
    if (win.self !== win.parent) return ChannelType.EMBED;
    return ChannelType.WEB;
  } catch (error) {
    console.warn('Cannot detect the environment, stay in web page', error);
    return ChannelType.WEB;
  }
}

export function isEmbedChannel(channel: ChannelType | null | undefined): boolean {
  return channel === ChannelType.EMBED;
}
