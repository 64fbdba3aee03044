// Stand-in API clients and a signed-in store for component and operation tests.
import { AxiosError, AxiosHeaders, type AxiosInstance, type InternalAxiosRequestConfig } from 'axios';
import { getUserProfile } from '../../auth/sessionOperations';
import { getAuthConfig } from '../../auth/authConfig';
import { createTokenStorage } from '../../auth/tokenStorage';
import { appConfig } from '../../config';
import { isDesktop } from '../../shared/desktop';
import { nativeCommands } from '../../shared/nativeCommands';
import type { UserProfile } from '../../shared/records/userProfile';
import { createApiClient } from '../../http/client';
import type { AppServices } from '../../store/appServices';
import type { TokenSet } from '../../shared/records/tokenSet';
import { joinInFlight } from '../../shared/utils/inFlight';
import { createAppStore } from '../createAppStore';

const unansweredFetch = async (): Promise<Response> => {
  throw new TypeError('No request in this test');
};

/** An answer of a stand-in client: a status (200 when absent) with a body, or no answer at all. */
export type FakeAnswer = { status?: number; data?: unknown } | 'timeout';

export interface FakeRequest {
  url: string;
  headers: Record<string, string>;
}

/** What a stand-in client answers, by the request's path and query. */
export type FakeRoutes = Record<string, FakeAnswer | ((request: FakeRequest) => FakeAnswer | Promise<FakeAnswer>)>;

/**
 * A real API client whose requests are answered from `routes` (keyed by the request's path
 * and query); an unknown path gets 404. Every request is noted in `seen`.
 */
export function fakeApi(routes: FakeRoutes, seen: FakeRequest[] = []): AxiosInstance {
  const session = {
    read: () => ({ authenticated: false }),
    refreshToken: async () => undefined,
    refreshLogin: async () => {},
  };
  return createApiClient({
    session,
    adapter: async (config: InternalAxiosRequestConfig) => {
      const headers = Object.fromEntries(
        Object.entries(AxiosHeaders.from(config.headers).toJSON()).map(([k, v]) => [k, String(v)]),
      );
      const request = { url: config.url ?? '', headers };
      seen.push(request);
      const route = routes[request.url];
      const answer = (typeof route === 'function' ? await route(request) : route) ?? {
        status: 404,
        data: { message: 'Not found' },
      };
      if (answer === 'timeout') throw new AxiosError('timeout', AxiosError.ECONNABORTED, config, {});
      const response = { data: answer.data, status: answer.status ?? 200, statusText: '', headers: {}, config };
      if (response.status >= 400) throw new AxiosError('failed', AxiosError.ERR_BAD_RESPONSE, config, {}, response);
      return response;
    },
  });
}

type ClientName = 'lumentrixApi' | 'iamApi' | 'datastoreApi' | 'connectApi';

/**
 * A store over `services`; a client not given answers 404, a plain request not given fails, and
 * the tokens are kept where the program keeps them (the native vault or local storage).
 */
export function testStore(services: Partial<AppServices> = {}) {
  const unanswered = fakeApi({});
  return createAppStore({
    iamApi: () => unanswered,
    authConfig: () => getAuthConfig(appConfig),
    authorizationResource: () => appConfig.authorizationResource,
    organizationCookie: () => ({ name: appConfig.organizationCookieName, domain: appConfig.domain }),
    lumentrixApi: () => unanswered,
    datastoreApi: () => unanswered,
    connectApi: () => unanswered,
    fetchWithRefresh: () => unansweredFetch,
    fetch: () => unansweredFetch,
    chatHosts: () => ({}),
    filesHost: () => undefined,
    joinRefresh: joinInFlight<TokenSet>(),
    tokenStorage: createTokenStorage({
      isDesktop,
      native: nativeCommands(),
      local: localStorage,
      key: appConfig.authorizationCookieName ?? '',
    }),
    ...services,
  });
}

/**
 * A store whose named API clients answer from their routes (a client not named answers 404),
 * with every request of any of them noted in `seen`, in order.
 */
export function storeWith(clients: Partial<Record<ClientName, FakeRoutes>>) {
  const seen: FakeRequest[] = [];
  const services: Partial<AppServices> = {};
  for (const [name, routes] of Object.entries(clients) as [ClientName, FakeRoutes][]) {
    const api = fakeApi(routes, seen);
    services[name] = () => api;
  }
  return { store: testStore(services), seen };
}

/** The profile's roles are read under the configured resource. */
export const PROFILE_META = { authorizationResource: appConfig.authorizationResource };

export const TEST_ORGANIZATION = { id: 'o-1', slug: 'acme', name: 'Acme', keycloakIdpAlias: 'acme-idp' };

/** A store whose user is signed in with the chat role, a member of `organizations` (the first is the own one). */
export function signedInStore(services: Partial<AppServices> = {}, profile: UserProfile = {}) {
  const store = testStore(services);
  const answer: UserProfile = {
    email: 'user@example.test',
    roles: { 'lumentrix-platform': ['chat'] },
    organization: TEST_ORGANIZATION,
    childOrganizations: [],
    ...profile,
  };
  store.dispatch(
    getUserProfile.fulfilled(answer, 'test', { iamInstance: fakeApi({}), accessToken: 't' }, PROFILE_META),
  );
  return store;
}
