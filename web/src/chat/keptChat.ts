// What a chat page keeps in the tab's session storage while the page is away for a sign-in: the
// draft in the input and the questions still without an answer, for the user who typed them.

export const KEPT_CHAT_KEY = 'keptChat';

/** The longest text kept, for the draft and each question alike. */
const MAX_TEXT = 100_000;
const MAX_QUESTIONS = 20;

/** A conversation begun in this page and not yet known to the server, to begin again. */
export interface KeptConversation {
  id: string;
  llmAppId: string;
  llmAppTitle?: string;
  webSearch?: boolean;
}

export interface KeptChat {
  userId: string;
  /** The page's path: what is kept is given back on this page only. */
  path: string;
  draft: string;
  questions: string[];
  conversation?: KeptConversation;
}

type Storage = Pick<globalThis.Storage, 'getItem' | 'setItem' | 'removeItem'>;

const text = (value: unknown) => (typeof value === 'string' ? value.slice(0, MAX_TEXT) : undefined);

export function keepChat(storage: Storage, kept: KeptChat) {
  try {
    storage.setItem(KEPT_CHAT_KEY, JSON.stringify(kept));
  } catch {
    // A full storage keeps nothing: the page leaves all the same.
  }
}

/** Reads a kept record field by field; anything else is nothing. */
function readKept(raw: string | null): KeptChat | undefined {
  if (raw === null || raw.length > MAX_TEXT * (MAX_QUESTIONS + 2)) return undefined;
  let value: unknown;
  try {
    value = JSON.parse(raw);
  } catch {
    return undefined;
  }
  if (typeof value !== 'object' || value === null) return undefined;
  const record = value as Record<string, unknown>;
  const userId = text(record.userId);
  const path = text(record.path);
  if (!userId || path === undefined) return undefined;
  const questions = Array.isArray(record.questions)
    ? record.questions
        .slice(0, MAX_QUESTIONS)
        .flatMap((q) => (typeof q === 'string' && q !== '' ? [q.slice(0, MAX_TEXT)] : []))
    : [];
  const conversation = record.conversation as Record<string, unknown> | undefined;
  const id = text(conversation?.id);
  const llmAppId = text(conversation?.llmAppId);
  return {
    userId,
    path,
    draft: text(record.draft) ?? '',
    questions,
    ...(id && llmAppId
      ? {
          conversation: {
            id,
            llmAppId,
            llmAppTitle: text(conversation?.llmAppTitle),
            webSearch: conversation?.webSearch === true,
          },
        }
      : {}),
  };
}

/** What was kept for this user on this page, left in place; anyone else's is dropped unread. */
export function peekKeptChat(storage: Storage, userId: string, path: string): KeptChat | undefined {
  let kept: KeptChat | undefined;
  try {
    kept = readKept(storage.getItem(KEPT_CHAT_KEY));
    if (kept && kept.userId !== userId) storage.removeItem(KEPT_CHAT_KEY);
  } catch {
    return undefined;
  }
  if (!kept || !userId || kept.userId !== userId || kept.path !== path) return undefined;
  return kept;
}

/**
 * Takes what was kept, once: given back only to the same user on the same page; anyone else's
 * is dropped unread.
 */
export function takeKeptChat(storage: Storage, userId: string, path: string): KeptChat | undefined {
  let kept: KeptChat | undefined;
  try {
    kept = readKept(storage.getItem(KEPT_CHAT_KEY));
    storage.removeItem(KEPT_CHAT_KEY);
  } catch {
    return undefined;
  }
  if (!kept || !userId || kept.userId !== userId || kept.path !== path) return undefined;
  return kept;
}
