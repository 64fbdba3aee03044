import type { AppData } from '../http/desktopHeaders';

/** The `Tokens` record of `get_tokens`: three texts or nulls. */
export interface NativeTokens {
  access_token: string | null;
  refresh_token: string | null;
  id_token: string | null;
}

export interface TokenSet {
  accessToken: string;
  refreshToken: string;
  idToken: string;
}

type Invoke = (cmd: string, args: Record<string, unknown>) => Promise<unknown>;

export class NativeBridgeMissing extends Error {
  constructor() {
    super('The native command bridge is not available');
    this.name = 'NativeBridgeMissing';
  }
}

function bridgeOf(win: Pick<Window, '__VELTO_INTERNALS__'>): Invoke {
  const invoke = win.__VELTO_INTERNALS__?.invoke;
  if (typeof invoke !== 'function') throw new NativeBridgeMissing();
  return (cmd, args) => invoke.call(win.__VELTO_INTERNALS__, cmd, args);
}

/** The four native commands of the desktop program. */
export function nativeCommands(win: Pick<Window, '__VELTO_INTERNALS__'> = window) {
  const call = async (cmd: string, args: Record<string, unknown> = {}) => bridgeOf(win)(cmd, args);
  return {
    getAppData: async () => (await call('get_app_data')) as AppData,
    getTokens: async () => (await call('get_tokens')) as NativeTokens | null,
    saveTokens: async ({ accessToken, refreshToken, idToken }: TokenSet) => {
      await call('save_tokens', { accessToken, refreshToken, idToken });
    },
    clearTokens: async () => {
      await call('clear_tokens');
    },
  };
}

export type NativeCommands = ReturnType<typeof nativeCommands>;
