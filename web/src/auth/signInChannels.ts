import { ChannelType } from '../app/enums';

/** True for the channels whose sign-in sends the whole page to the identity server. */
export function isRedirectChannel(channel: ChannelType | null | undefined): boolean {
  return channel === ChannelType.DESKTOP || channel === ChannelType.WEB;
}

/** The options every interactive sign-in takes. */
export interface SignInOptions {
  forceLogin?: boolean;
  idpAlias?: string;
}

/** What a popup or Teams sign-in brings back for the code exchange. */
export interface SignInCode {
  code: string;
  codeVerifier: string;
  redirectUri: string;
}

export class SignInStateMismatch extends Error {
  constructor() {
    super('The state returned by the sign-in does not match the state sent');
    this.name = 'SignInStateMismatch';
  }
}
