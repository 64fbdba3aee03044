import type { ApiSession } from './session';

export type FetchWithRefresh = (url: string, init?: RequestInit, refreshes?: number) => Promise<Response>;

/**
 * `fetch` with the session's bearer: a 401 answer starts one token refresh per allowed refresh
 * and a new try; when no refresh cures it, a new sign-in starts and the 401 answer is returned.
 */
export function createFetchWithRefresh(
  session: ApiSession,
  fetchImpl: typeof fetch = (...args) => globalThis.fetch(...args),
): FetchWithRefresh {
  const run: FetchWithRefresh = async (url, init = {}, refreshes = 1) => {
    const view = session.read();
    const hint = { idpAlias: view.organizationIdpAlias, channelType: view.channelType };
    const headers = new Headers(init.headers);
    if (view.accessToken) headers.set('Authorization', `Bearer ${view.accessToken}`);
    const response = await fetchImpl(url, { ...init, headers });
    if (response.ok || response.status !== 401) return response;
    if (refreshes > 0) {
      const token = await session.refreshToken();
      if (token !== undefined) return run(url, init, refreshes - 1);
    }
    await session.refreshLogin(hint).catch(() => undefined);
    return response;
  };
  return run;
}
