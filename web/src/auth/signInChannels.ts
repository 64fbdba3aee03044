import { ChannelType } from '../shared/channelType';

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

/** The failure reason of a sign-in that came back without a code. */
export const NO_CODE_REASON = 'no_code';

/** The code of a popup or Teams result whose state is the one sent; a result without a code is refused. */
export function resultCode(result: { code?: unknown; state?: unknown } | null | undefined, state: string): string {
  if (result?.state !== state) throw new SignInStateMismatch();
  if (typeof result.code !== 'string' || result.code === '') throw new Error(NO_CODE_REASON);
  return result.code;
}
