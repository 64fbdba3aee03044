import { createAppThunk } from '../store/createAppThunk';
import { GET_LLM_APP_CONFIG } from '../store/chatConfigsSelectors';
import { lumentrixApiOf } from '../store/appServices';
import type { OperationOptions } from '../store/operationOptions';
import { ErrorCode } from '../shared/errorCode';
import type { AuthUser } from '../shared/records/userProfile';
import { buildContextHeaders } from '../http/contextHeaders';
import { toOrganizationChatConfig, type OrganizationChatConfig } from '../shared/records/assistantRecord';

export interface OrganizationChatConfigArgs {
  organizationId: string;
  options?: OperationOptions;
}

export interface LlmAppChatConfigArgs {
  slug: string;
  organizationId: string;
  user?: Partial<AuthUser>;
  options?: OperationOptions;
}

export interface LlmAppConfigArgs {
  llmAppId: string;
  organizationId: string;
  slug: string;
}

export interface LlmAppChatConfigsArgs {
  llmAppIds: string[];
  organizationId: string;
  user?: Partial<AuthUser>;
}

/** A rejection with a front-end error code, over the client's error fields. */
export type CodedRejection = Record<string, unknown> & { errorCode: ErrorCode };

/** The client's error fields, as a record (a thrown value that is no record gives none). */
function errorFields(error: unknown): Record<string, unknown> {
  return typeof error === 'object' && error !== null ? { ...(error as Record<string, unknown>) } : {};
}

function statusOf(error: unknown): unknown {
  return errorFields(error).statusCode;
}

const organizationHeaders = (organizationId: string) => buildContextHeaders({ organizationId });

/** The organization header and the user's own context headers, each only when present. */
const userHeaders = (organizationId: string, user: Partial<AuthUser> = {}) =>
  buildContextHeaders({
    organizationId,
    userEmail: user.email,
    userAttributes: user.attributes,
    userRoles: user.roles,
  });

export const getOrganizationChatConfig = createAppThunk<
  OrganizationChatConfig,
  OrganizationChatConfigArgs,
  { rejectValue: CodedRejection }
>('chatConfigs/getOrganizationChatConfig', async ({ organizationId }, { extra, rejectWithValue }) => {
  let config: OrganizationChatConfig;
  try {
    const answer = await lumentrixApiOf(extra).get('/chat-config', { headers: organizationHeaders(organizationId) });
    config = toOrganizationChatConfig(answer.data);
  } catch (error) {
    const errorCode = statusOf(error) === 404 ? ErrorCode.CONFIG_NOT_FOUND : ErrorCode.UNKNOWN_ERROR;
    return rejectWithValue({ ...errorFields(error), errorCode });
  }
  if (!config.llm_apps?.length) {
    return rejectWithValue({ ...config, errorCode: ErrorCode.APPS_NOT_FOUND, data: config });
  }
  return config;
});

export const getLlmAppChatConfig = createAppThunk<unknown, LlmAppChatConfigArgs, { rejectValue: CodedRejection }>(
  'chatConfigs/getLlmAppChatConfig',
  async ({ slug, organizationId, user }, { extra, rejectWithValue }) => {
    try {
      const answer = await lumentrixApiOf(extra).get(`/apps/chat-config/${encodeURIComponent(slug)}`, {
        headers: userHeaders(organizationId, user),
      });
      return answer.data;
    } catch (error) {
      const status = statusOf(error);
      const errorCode =
        status === 404
          ? ErrorCode.CONFIG_NOT_FOUND
          : status === 403
            ? ErrorCode.ACCESS_DENIED
            : ErrorCode.UNKNOWN_ERROR;
      return rejectWithValue({ ...errorFields(error), errorCode });
    }
  },
);

export const getLlmAppConfig = createAppThunk<unknown, LlmAppConfigArgs, { rejectValue: unknown }>(
  GET_LLM_APP_CONFIG,
  async ({ llmAppId, organizationId }, { extra, rejectWithValue }) => {
    try {
      const answer = await lumentrixApiOf(extra).get(`/apps/config/${encodeURIComponent(llmAppId)}`, {
        headers: organizationHeaders(organizationId),
      });
      return answer.data;
    } catch (error) {
      return rejectWithValue(error);
    }
  },
);

export const getLlmAppChatConfigs = createAppThunk<unknown[], LlmAppChatConfigsArgs, { rejectValue: unknown }>(
  'chatConfigs/getLlmAppChatConfigs',
  async ({ llmAppIds, organizationId, user }, { extra, rejectWithValue }) => {
    const query = llmAppIds.map((id) => `llm_app_ids=${encodeURIComponent(id)}`).join('&');
    try {
      const answer = await lumentrixApiOf(extra).get(`/apps/chat-config?${query}`, {
        headers: userHeaders(organizationId, user),
      });
      // An answer that is not a list leaves the records as they are.
      if (!Array.isArray(answer.data)) return rejectWithValue({ statusCode: answer.status, details: answer.data });
      return answer.data;
    } catch (error) {
      return rejectWithValue(error);
    }
  },
);
