// Readers of the simulator's request log for tests, and the requests they look for in it.
import { TEST_USER } from '../../src/testData.mjs';

/**
 * The requests a client sent, oldest first, without the browser's preflights (OPTIONS): with
 * `path` only those to that path, with `method` only those of that method, with `grant` only
 * token requests of that grant type.
 */
export function sentRequests(log, { path, method, grant } = {}) {
  return log
    .list()
    .filter(
      (r) =>
        r.method !== 'OPTIONS' &&
        (!path || r.path === path) &&
        (!method || r.method === method) &&
        (!grant || r.body?.grant_type === grant),
    );
}

export const CONVERSATION_LIST_PATH = `/lumentrix/users/${TEST_USER.id}/conversations`;
export const PROFILE_PATH = '/iam/v1/users/me';

export const isConversationList = (r) => r.method === 'GET' && r.path === CONVERSATION_LIST_PATH;
export const isProfile = (r) => r.method === 'GET' && r.path === PROFILE_PATH;
export const isAssistantSettings = (r) => r.method === 'GET' && r.path.startsWith('/lumentrix/apps/config/');
export const isQuestion = (r) => r.method === 'POST' && /^\/lumentrix\/apps\/[^/]+\/query-executions$/.test(r.path);
export const isAuthorization = (r) => r.method === 'GET' && r.path.endsWith('/protocol/openid-connect/auth');
export const isLogout = (r) => r.path.endsWith('/protocol/openid-connect/logout');
