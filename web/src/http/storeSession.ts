import type { AsyncThunk, ThunkDispatch, UnknownAction } from '@reduxjs/toolkit';
import type { AppData } from './desktopHeaders';
import { sharedRefresh, type ApiSession, type LoginHint, type SessionView } from './session';

/** The parts of the store state that the clients read; the slices that own them may be absent. */
interface SessionState {
  auth?: { authenticated?: boolean; tokens?: { accessToken?: string } | null };
  userContext?: {
    desktopInfos?: AppData | null;
    channelType?: string | null;
    appOrganization?: { keycloakIdpAlias?: string } | null;
    organization?: { keycloakIdpAlias?: string } | null;
  };
}

export interface SessionStore {
  getState(): unknown;
  dispatch: ThunkDispatch<unknown, unknown, UnknownAction>;
}

/* eslint-disable @typescript-eslint/no-explicit-any -- the operations' own result types are the auth slice's */
export interface SessionOperations {
  refreshToken: AsyncThunk<any, void, any>;
  refreshLogin: AsyncThunk<any, LoginHint, any>;
}
/* eslint-enable @typescript-eslint/no-explicit-any */

function text(value: unknown): string | undefined {
  return typeof value === 'string' && value !== '' ? value : undefined;
}

function readSessionView(state: unknown): SessionView {
  const { auth, userContext } = (state ?? {}) as SessionState;
  return {
    authenticated: auth?.authenticated === true,
    accessToken: text(auth?.tokens?.accessToken),
    desktopInfos: userContext?.desktopInfos ?? null,
    channelType: userContext?.channelType ?? null,
    appOrganizationIdpAlias: text(userContext?.appOrganization?.keycloakIdpAlias),
    organizationIdpAlias: text(userContext?.organization?.keycloakIdpAlias),
  };
}

/**
 * The API session over the store. `getStore` is called per use, so the store may be created
 * after the clients.
 */
export function storeSession(getStore: () => SessionStore, operations: SessionOperations): ApiSession {
  const refreshToken = sharedRefresh(async () => {
    const action = await getStore().dispatch(operations.refreshToken());
    if (!operations.refreshToken.fulfilled.match(action)) return undefined;
    return text((action.payload as { accessToken?: unknown } | undefined)?.accessToken);
  });
  return {
    read: () => readSessionView(getStore().getState()),
    refreshToken,
    refreshLogin: async (hint) => {
      await getStore().dispatch(operations.refreshLogin(hint));
    },
  };
}
