import { createAppThunk } from '../store/createAppThunk';
import { ErrorCode } from '../shared/errorCode';
import { nativeCommands } from '../shared/nativeCommands';
import { iamApiOf, lumentrixApiOf } from '../store/appServices';
import type { AppData } from '../http/desktopHeaders';
import { buildContextHeaders } from '../http/contextHeaders';
import type { Organization } from '../shared/records/organization';
import type { Theme } from './theme';

export interface OrganizationConfig {
  feature_flags?: unknown;
  max_document_size?: unknown;
  [field: string]: unknown;
}

export interface ThemeResult {
  theme: Theme;
  organizationId: string;
}

type CodedRejection = Record<string, unknown> & { errorCode: ErrorCode };

/** The API client's error value with the code of a failed context request. */
function codedRejection(error: unknown): CodedRejection {
  const fields = typeof error === 'object' && error !== null ? { ...(error as Record<string, unknown>) } : {};
  return { ...fields, errorCode: fields.statusCode === 404 ? ErrorCode.CONFIG_NOT_FOUND : ErrorCode.UNKNOWN_ERROR };
}

const organizationHeaders = (organizationId: string) => buildContextHeaders({ organizationId });

/** The device facts of the desktop program (`get_app_data`), once per page load. */
export const getVeltoInfos = createAppThunk<AppData, void, { rejectValue: string }>(
  'userContext/getVeltoInfos',
  async (_, { rejectWithValue }) => {
    try {
      return await nativeCommands().getAppData();
    } catch {
      return rejectWithValue('Error when getting velto infos');
    }
  },
);

/** Whether the assistant of a single-assistant address is public. */
export const getPublicConfig = createAppThunk<
  unknown,
  { llmAppSlug: string; organizationId: string },
  { rejectValue: CodedRejection }
>('userContext/getPublicConfig', async ({ llmAppSlug, organizationId }, { extra, rejectWithValue }) => {
  try {
    const answer = await lumentrixApiOf(extra).get(`/apps/chat-config/${encodeURIComponent(llmAppSlug)}/is-public`, {
      headers: organizationHeaders(organizationId),
    });
    return answer.data;
  } catch (error) {
    return rejectWithValue(codedRejection(error));
  }
});

/** The organization named by the address, while nobody is signed in. */
export const getOrganization = createAppThunk<
  Organization,
  { organizationSlug: string },
  { rejectValue: CodedRejection }
>('userContext/getOrganization', async ({ organizationSlug }, { extra, rejectWithValue }) => {
  try {
    const answer = await iamApiOf(extra).get(`/v1/organizations/basic/${encodeURIComponent(organizationSlug)}`);
    return answer.data as Organization;
  } catch (error) {
    return rejectWithValue(codedRejection(error));
  }
});

export const getOrganizationConfig = createAppThunk<
  OrganizationConfig,
  { organizationId: string },
  { rejectValue: unknown }
>('userContext/getOrganizationConfig', async ({ organizationId }, { extra, rejectWithValue }) => {
  try {
    const answer = await lumentrixApiOf(extra).get('/organization-config', {
      headers: organizationHeaders(organizationId),
    });
    return answer.data as OrganizationConfig;
  } catch (error) {
    return rejectWithValue(error);
  }
});

export const getOrganizationChatConfigTheme = createAppThunk<
  ThemeResult,
  { organizationId: string },
  { rejectValue: unknown }
>('userContext/getOrganizationChatConfigTheme', async ({ organizationId }, { extra, rejectWithValue }) => {
  try {
    const answer = await lumentrixApiOf(extra).get('/chat-config/theme', {
      headers: organizationHeaders(organizationId),
    });
    return { theme: answer.data as Theme, organizationId };
  } catch (error) {
    return rejectWithValue(error);
  }
});
