import type { RouteInfo } from '../../../shared/hooks/useRouteInfo';
import type { Conversation } from '../../../shared/records/historyRecords';

type Route = Pick<RouteInfo, 'llmAppSlug' | 'conversationId'>;

/**
 * An assistant item is active when it is the route's assistant (or the first one when the route
 * names none) and the route's conversation, when loaded, has no first message yet.
 */
export function isAssistantItemActive(
  slug: string | undefined,
  index: number,
  route: Route,
  routeConversation: Pick<Conversation, 'firstMessage'> | undefined,
): boolean {
  const designated = route.llmAppSlug === undefined ? index === 0 : slug === route.llmAppSlug;
  return designated && !routeConversation?.firstMessage;
}

/** The conversations the navigation lists: those with a first message, in store order (newest first). */
export function listedConversations(conversations: readonly Conversation[]): Conversation[] {
  return conversations.filter(
    (conversation) => typeof conversation.firstMessage === 'string' && conversation.firstMessage !== '',
  );
}

/** The next page of the conversation list, when the last answer reported more pages than loaded. */
export function nextConversationPage(page: unknown, pages: unknown): number | undefined {
  if (typeof page !== 'number' || typeof pages !== 'number' || !Number.isFinite(page) || !Number.isFinite(pages))
    return undefined;
  return pages > page ? page + 1 : undefined;
}
