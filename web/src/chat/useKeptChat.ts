import { useEffect, useRef, useState, type MutableRefObject } from 'react';
import { useStore } from 'react-redux';
import { useLocation } from 'react-router-dom';
import { selectInProgress } from '../store/loaderSlice';
import type { RootState } from '../store/storeTypes';
import { useAppSelector } from '../store/hooks';
import { generateId } from '../shared/utils/generateId';
import { addMessage, questionFailed, startConversation } from './historyActions';
import { getConversationMessages } from './historyOperations';
import { selectConversationById, selectMessageById, selectMessageIds } from './historySlice';
import { keepChat, peekKeptChat, takeKeptChat, type KeptChat } from './keptChat';

const userIdOf = (state: RootState) => String(state.auth.user.userId || state.auth.user.id || '');

/** The questions typed in this page that have no answer after them. */
function unansweredQuestions(state: RootState, ids: readonly string[]): string[] {
  return ids.flatMap((id, index) => {
    const message = selectMessageById(state, id);
    if (message?.type !== 'human' || message.loaded || typeof message.text !== 'string') return [];
    const next = ids[index + 1] === undefined ? undefined : selectMessageById(state, ids[index + 1]);
    return next?.type === 'bot' ? [] : [message.text];
  });
}

export interface KeptChatOptions {
  conversationEntityId?: string;
  conversationId?: string;
  /** Reads the text in the input now. */
  draftReader: MutableRefObject<() => string>;
}

/**
 * Keeps the draft and the unanswered questions of this page when a sign-in takes the page away,
 * and gives them back when the same user comes back to it: the draft as the input's first text
 * (returned), the questions as questions without an answer, to be sent again.
 */
export function useKeptChat({
  conversationEntityId,
  conversationId,
  draftReader,
}: KeptChatOptions): string | undefined {
  const store = useStore<RootState>();
  const { pathname } = useLocation();
  // The draft is read at every mount; what was kept goes once the conversation's own messages are
  // in, which would otherwise replace the questions given back.
  const [kept] = useState<KeptChat | undefined>(() =>
    peekKeptChat(sessionStorage, userIdOf(store.getState()), pathname),
  );
  const current = useRef({ conversationEntityId, pathname });
  current.current = { conversationEntityId, pathname };
  const settled = useAppSelector((state) => {
    const record = conversationEntityId === undefined ? undefined : selectConversationById(state, conversationEntityId);
    return (
      (!record || record.loaded === true || record.inUse === true) && !selectInProgress(state, getConversationMessages)
    );
  });
  const restored = useRef(false);

  useEffect(() => {
    if (!kept || !settled || restored.current) return;
    restored.current = true;
    takeKeptChat(sessionStorage, kept.userId, kept.path);
    const entityId = conversationEntityId ?? kept.conversation?.id;
    if (kept.conversation && !selectConversationById(store.getState(), kept.conversation.id)) {
      // The questions given back bring the page's skeleton back while their items load, which
      // mounts the chat anew: the draft waits in the storage for that mount.
      if (kept.draft !== '')
        keepChat(sessionStorage, { userId: kept.userId, path: kept.path, draft: kept.draft, questions: [] });
      store.dispatch(
        startConversation({
          ...kept.conversation,
          messages: [],
          interactive: true,
          loaded: false,
          modifiedAt: new Date().toISOString(),
          inUse: true,
        }),
      );
    }
    for (const text of kept.questions) {
      const id = generateId();
      store.dispatch(
        addMessage({
          id,
          type: 'human',
          text,
          conversationEntityId: entityId,
          conversationId,
          llmAppId: kept.conversation?.llmAppId,
        }),
      );
      store.dispatch(questionFailed({ id, failure: 'signIn' }));
    }
    // eslint-disable-next-line react-hooks/exhaustive-deps -- given back once, when settled
  }, [settled]);

  useEffect(() => {
    let userId = userIdOf(store.getState());
    let { loginPending: leaving, authenticated } = store.getState().auth;
    const keep = () => {
      const state = store.getState();
      const { conversationEntityId: entityId, pathname: path } = current.current;
      const record = entityId === undefined ? undefined : selectConversationById(state, entityId);
      const questions = unansweredQuestions(state, record ? record.messages : selectMessageIds(state).map(String));
      const draft = draftReader.current();
      if (!userId || (draft === '' && questions.length === 0)) return;
      keepChat(sessionStorage, {
        userId,
        path,
        draft,
        questions,
        ...(record?.inUse && !record.conversationId
          ? {
              conversation: {
                id: record.id,
                llmAppId: record.llmAppId,
                llmAppTitle: record.llmAppTitle,
                webSearch: record.webSearch,
              },
            }
          : {}),
      });
    };
    // A session that ends without a sign-out (a refused refresh: this page goes away at once), or
    // a sign-in that takes the page away: keep what is here. Run within the dispatch, before the
    // page renders again.
    const unsubscribe = store.subscribe(() => {
      const { auth } = store.getState();
      const ended = authenticated && !auth.authenticated && !auth.logoutPending;
      if ((auth.loginPending && !leaving) || ended) keep();
      leaving = auth.loginPending;
      authenticated = auth.authenticated;
      userId = userIdOf(store.getState()) || userId;
    });
    const pageHide = () => {
      if (store.getState().auth.loginPending) keep();
    };
    window.addEventListener('pagehide', pageHide);
    return () => {
      unsubscribe();
      window.removeEventListener('pagehide', pageHide);
    };
  }, [store, draftReader]);

  return kept?.draft;
}
