const segment = (value: string) => encodeURIComponent(value);

/** Address of an assistant's page; the slugs are percent-encoded as path segments. */
export function appPath(organizationSlug: string, llmAppSlug: string, suffix = ''): string {
  return `/${segment(organizationSlug)}/apps/${segment(llmAppSlug)}${suffix}`;
}

/** Address of a past conversation; the slug and id are percent-encoded as path segments. */
export function conversationPath(organizationSlug: string, conversationId: string): string {
  return `/${segment(organizationSlug)}/conversations/${segment(conversationId)}`;
}

/** Address of an organization's assistants; the slug is percent-encoded as a path segment. */
export function organizationAppsPath(organizationSlug: string): string {
  return `/${segment(organizationSlug)}/apps`;
}
