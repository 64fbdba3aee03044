import { useEffect } from 'react';
import { useAppDispatch, useAppSelector } from '../store/hooks';
import { useCurrentAssistant } from '../store/useCurrentAssistant';
import { selectMessageById } from '../store/messageSelectors';
import { getSources } from './sourcesOperations';
import { selectSourceEntry } from './sourcesSlice';

/**
 * Asks once for the sources of an answer received in this page, when it has ended and was not
 * stopped. Without a session (a public assistant) nothing is asked: a refused request would
 * send the visitor to sign in.
 */
export function useSources(messageId: string | undefined) {
  const dispatch = useAppDispatch();
  const { llmAppId, organizationId } = useCurrentAssistant();
  const user = useAppSelector((state) => state.auth.user);
  const authenticated = useAppSelector((state) => state.auth.authenticated);
  const entry = useAppSelector((state) => selectSourceEntry(state, messageId));
  const message = useAppSelector((state) =>
    messageId === undefined ? undefined : selectMessageById(state, messageId),
  );
  const { isTyping, stopped, loaded } = message ?? {};
  useEffect(() => {
    if (!authenticated || !messageId || !message || loaded || entry || isTyping || stopped) return;
    void dispatch(getSources({ queryExecutionId: messageId, llmAppId: llmAppId ?? '', organizationId, user }));
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the rule's inputs only
  }, [authenticated, entry, isTyping, stopped, loaded, messageId]);
}
