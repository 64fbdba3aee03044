import { useEffect, useState } from 'react';
import { useRouteInfo } from '../shared/hooks/useRouteInfo';
import { useAppSelector } from '../store/hooks';
import { useCurrentAssistant } from '../store/useCurrentAssistant';
import { selectConversationByRouteId } from './historySlice';

/** The page's web-search choice: off, on when the assistant forces it, else the conversation's own. */
export function useWebSearchChoice() {
  const [webSearchEnabled, setWebSearchEnabled] = useState(false);
  const forceSearch = useCurrentAssistant().webSearch?.forceSearch;
  const { conversationId } = useRouteInfo();
  const stored = useAppSelector((state) =>
    conversationId === undefined ? undefined : selectConversationByRouteId(state, conversationId)?.webSearch,
  );

  useEffect(() => {
    if (forceSearch === true) setWebSearchEnabled(true);
  }, [forceSearch]);

  useEffect(() => {
    if (stored !== undefined) setWebSearchEnabled(stored);
  }, [stored]);

  return { webSearchEnabled, setWebSearchEnabled };
}
