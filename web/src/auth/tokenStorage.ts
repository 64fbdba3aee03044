import { isDesktop } from '../shared/desktop';
import { nativeCommands, type NativeCommands } from '../shared/nativeCommands';
import { appConfig } from '../config';
import type { TokenSet } from '../shared/records/tokenSet';

export interface TokenStorage {
  saveTokens(tokens: TokenSet): Promise<void>;
  /** Never fails: an unreadable store counts as no session. */
  loadTokens(): Promise<TokenSet | undefined>;
  /** Started, not awaited; its outcome is ignored. */
  clearTokens(): void;
}

export interface TokenStorageEnv {
  isDesktop: boolean;
  native: Pick<NativeCommands, 'getTokens' | 'saveTokens' | 'clearTokens'>;
  local: Pick<Storage, 'getItem' | 'setItem' | 'removeItem'>;
  /** The local-storage key (configuration key `authorizationCookieName`). */
  key: string;
}

function warnUnreadable(error: unknown): undefined {
  console.warn('Error while trying to load the tokens from the storage. It will probably force an authentication.', error);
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
          return { accessToken: tokens.access_token, refreshToken: tokens.refresh_token, idToken: tokens.id_token ?? undefined };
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

export const tokenStorage: TokenStorage = createTokenStorage({
  isDesktop,
  native: nativeCommands(),
  local: localStorage,
  key: appConfig.authorizationCookieName ?? '',
});

export const { saveTokens, loadTokens, clearTokens } = tokenStorage;
