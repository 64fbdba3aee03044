import type { AuthUser } from '../shared/records/userProfile';
import { headerJson, headerText } from './headerValues';

export interface ContextHeaderValues {
  organizationId?: string | null;
  userId?: string | null;
  responseFormat?: string | null;
  conversationId?: string | null;
  userEmail?: string | null;
  userAttributes?: unknown;
  userRoles?: unknown;
}

function present(value: unknown): boolean {
  return value !== undefined && value !== null && value !== '';
}

/** The per-request context headers, in a fixed order, each only when its value is present. */
export function buildContextHeaders(values: ContextHeaderValues): Record<string, string> {
  const headers: Record<string, string> = {};
  const put = (name: string, value: unknown, asJson = false) => {
    if (present(value)) headers[name] = asJson ? headerJson(value) : headerText(String(value));
  };
  put('x-tovra-organization-id', values.organizationId);
  put('x-tovra-user-id', values.userId);
  put('x-tovra-response-format', values.responseFormat);
  put('x-tovra-conversation-id', values.conversationId);
  put('x-tovra-user-email', values.userEmail);
  put('x-tovra-user-attrs', values.userAttributes, true);
  put('x-tovra-resource-access', values.userRoles, true);
  return headers;
}

/** The user's context headers: e-mail, attributes and roles, each when present. */
export function userContextHeaderValues(user: Partial<AuthUser> | null | undefined) {
  return { userEmail: user?.email, userAttributes: user?.attributes, userRoles: user?.roles };
}
