/** The resource under which the "chat" role grants the chat (a fixed name, not the configured resource). */
const CHAT_RESOURCE = 'lumentrix-platform';

/** True when the user's roles hold "chat" under the assistant platform's resource. */
export function hasChatAccess(roles: unknown): boolean {
  if (typeof roles !== 'object' || roles === null) return false;
  const list = (roles as Record<string, unknown>)[CHAT_RESOURCE];
  return Array.isArray(list) && list.includes('chat');
}
