import type { ChatServices } from '../store/appServices';

export function chatServicesOf(services: Partial<ChatServices>): ChatServices {
  if (!services.fetchWithRefresh || !services.chatHosts) throw new Error('No chat request services');
  return {
    fetchWithRefresh: services.fetchWithRefresh,
    fetch: services.fetch ?? (() => (...args: Parameters<typeof fetch>) => globalThis.fetch(...args)),
    chatHosts: services.chatHosts,
  };
}
