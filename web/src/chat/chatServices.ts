import type { FetchWithRefresh } from '../http/fetchWithRefresh';

export interface ChatHosts {
  lumentrixApiHost?: string;
  lumentrixWorkflowGatewayApiHost?: string;
}

/** What the chat request takes from the store's services, read when used. */
export interface ChatServices {
  fetchWithRefresh: () => FetchWithRefresh;
  /** The plain request of a public assistant. */
  fetch: () => typeof fetch;
  chatHosts: () => ChatHosts;
}

export function chatServicesOf(services: Partial<ChatServices>): ChatServices {
  if (!services.fetchWithRefresh || !services.chatHosts) throw new Error('No chat request services');
  return {
    fetchWithRefresh: services.fetchWithRefresh,
    fetch: services.fetch ?? (() => (...args: Parameters<typeof fetch>) => globalThis.fetch(...args)),
    chatHosts: services.chatHosts,
  };
}
