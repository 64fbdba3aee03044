import { LlmAppType } from '../shared/records/llmAppType';
import type { AuthUser } from '../shared/records/userProfile';
import { buildContextHeaders, userContextHeaderValues } from '../http/contextHeaders';
import { addDesktopHeaders, type AppData } from '../http/desktopHeaders';
import type { ChatHosts } from '../store/appServices';

export interface ChatRequestInput {
  organizationId?: string;
  llmAppId: string;
  llmAppType?: string;
  query: string;
  conversationId?: string;
  webSearchEnabled?: boolean;
  user?: Partial<AuthUser> | null;
  customParams?: object | null;
  desktopInfos?: AppData | null;
  timeZone?: string;
}

export interface ChatRequest {
  url: string;
  init: RequestInit & { headers: Record<string, string> };
}

function userTimeZone(): string {
  return Intl.DateTimeFormat().resolvedOptions().timeZone;
}

/** The question's address, headers and body; the workflow gateway takes `WORKFLOW` questions. */
export function buildChatRequest(input: ChatRequestInput, hosts: ChatHosts): ChatRequest {
  const app = encodeURIComponent(input.llmAppId);
  const url =
    input.llmAppType === LlmAppType.WORKFLOW
      ? `${hosts.lumentrixWorkflowGatewayApiHost ?? ''}/apps/${app}/query-executions`
      : `${hosts.lumentrixApiHost ?? ''}/apps/${app}/query-executions?is_stream_mode=true`;
  const headers: Record<string, string> = {
    'Content-Type': 'application/json',
    'Cache-Control': 'no-store',
    Pragma: 'no-cache',
    ...buildContextHeaders({
      organizationId: input.organizationId,
      responseFormat: 'json',
      conversationId: input.conversationId,
      ...userContextHeaderValues(input.user),
    }),
  };
  addDesktopHeaders(input.desktopInfos, headers);
  const body = JSON.stringify({
    query: input.query,
    params: {
      timezone: input.timeZone ?? userTimeZone(),
      web_search: input.webSearchEnabled === true,
      custom_params: input.customParams ?? null,
    },
  });
  return { url, init: { method: 'POST', headers, body } };
}

export interface ChatRejection {
  message: string;
  statusCode: number;
  data: unknown;
}

/** The rejection of a question answered with a failure status; its body is read as JSON when it is. */
export async function chatRejection(response: Response): Promise<ChatRejection> {
  let data: unknown = null;
  try {
    data = await response.json();
  } catch {
    data = null;
  }
  const detail = typeof data === 'object' && data !== null ? (data as { detail?: unknown }).detail : undefined;
  return {
    message:
      detail === undefined || detail === null
        ? `Request failed with status ${response.status}`
        : typeof detail === 'string'
          ? detail
          : JSON.stringify(detail),
    statusCode: response.status,
    data,
  };
}
