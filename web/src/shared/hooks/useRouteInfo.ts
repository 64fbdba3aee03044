import { useMemo } from 'react';
import { useLocation } from 'react-router-dom';

export interface RouteInfo {
  singleApp: boolean;
  organizationSlug?: string;
  llmAppSlug?: string;
  conversationId?: string;
}

function decode(segment: string): string {
  try {
    return decodeURIComponent(segment);
  } catch {
    return segment;
  }
}

/** What the address names: the organization, the assistant or the conversation. */
export function routeInfoOf(pathname: string): RouteInfo {
  const raw = pathname.split('/');
  // "/a/b/c" splits into ["", "a", "b", "c"]; any empty segment (a trailing "/") breaks "exactly three".
  const parts = raw.slice(1);
  const segments = parts.filter((s) => s !== '');
  const exactlyThree = parts.length === 3 && segments.length === 3;
  const [first, second, third] = parts;
  const info: RouteInfo = { singleApp: exactlyThree && second === 'app' };
  if (first && second && (second.startsWith('app') || second.startsWith('conversations'))) {
    info.organizationSlug = decode(first);
  }
  if (exactlyThree && (second === 'apps' || second === 'app')) info.llmAppSlug = decode(third);
  if (exactlyThree && second === 'conversations') info.conversationId = decode(third);
  return info;
}

export function useRouteInfo(): RouteInfo {
  const { pathname } = useLocation();
  return useMemo(() => routeInfoOf(pathname), [pathname]);
}
