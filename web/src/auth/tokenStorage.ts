import type { NativeCommands } from '../shared/nativeCommands';
import type { TokenSet } from '../shared/records/tokenSet';
import type { TokenStorage } from '../store/appServices';

export interface TokenStorageEnv {
  isDesktop: boolean;
  native: Pick<NativeCommands, 'getTokens' | 'saveTokens' | 'clearTokens'>;
  local: Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;
  /** The local-storage key (configuration key `authorizationCookieName`). */
  key: string;
}

function warnUnreadable(error: unknown): undefined {
  console.warn(
    'Error while trying to load the tokens from the storage. It will probably force an authentication.',
    error,
  );
  return undefined;
}

/** The native token vault in the desktop program, the browser's local storage elsewhere. */
export function createTokenStorage(env: TokenStorageEnv): TokenStorage {
  if (env.isDesktop) {
    return {
      saveTokens: ({ accessToken, refreshToken, idToken }) =>
        env.native.saveTokens({ accessToken, refreshToken: refreshToken ?? '', idToken: idToken ?? '' }),
      loadTokens: async () => {
        try {
          const tokens = await env.native.getTokens();
          if (!tokens?.access_token || !tokens.refresh_token) return undefined;
          return {
            accessToken: tokens.access_token,
            refreshToken: tokens.refresh_token,
            idToken: tokens.id_token ?? undefined,
          };
        } catch (error) {
          return warnUnreadable(error);
        }
      },
      clearTokens: () => {
        env.native.clearTokens().catch(() => undefined);
      },
    };
  }
  return {
    saveTokens: async (tokens) => {
      env.local.setItem(env.key, JSON.stringify(tokens));
    },
    loadTokens: async () => {
      try {
        const text = env.local.getItem(env.key);
        return text === null ? undefined : (JSON.parse(text) as TokenSet);
      } catch (error) {
        return warnUnreadable(error);
      }
    },
    clearTokens: () => {
      env.local.removeItem(env.key);
    },
  };
}
