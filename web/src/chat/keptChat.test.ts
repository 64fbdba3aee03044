import { describe, expect, it } from 'vitest';
import { KEPT_CHAT_KEY, keepChat, peekKeptChat, takeKeptChat, type KeptChat } from './keptChat';

function memoryStorage(initial?: string) {
  const items = new Map<string, string>(initial === undefined ? [] : [[KEPT_CHAT_KEY, initial]]);
  return {
    items,
    getItem: (key: string) => items.get(key) ?? null,
    setItem: (key: string, value: string) => void items.set(key, value),
    removeItem: (key: string) => void items.delete(key),
  };
}

const KEPT: KeptChat = {
  userId: 'u-1',
  path: '/tovra-demo/conversations/c-1',
  draft: 'Et la suite ?',
  questions: ['Où est la facture ?'],
  conversation: { id: 'c-1', llmAppId: 'a-1', llmAppTitle: 'Support', webSearch: false },
};

describe('the chat kept across a sign-in', () => {
  it('comes back once to the same user on the same page; a look leaves it in place', () => {
    const storage = memoryStorage();
    keepChat(storage, KEPT);
    expect(peekKeptChat(storage, 'u-1', KEPT.path)).toEqual(KEPT);
    expect(takeKeptChat(storage, 'u-1', KEPT.path)).toEqual(KEPT);
    expect(takeKeptChat(storage, 'u-1', KEPT.path)).toBeUndefined();
  });

  it.each([
    ['another user', 'u-2', KEPT.path],
    ['nobody signed in', '', KEPT.path],
    ['another page', 'u-1', '/tovra-demo/apps'],
  ])('is dropped unread for %s', (_, userId, path) => {
    const storage = memoryStorage();
    keepChat(storage, KEPT);
    expect(takeKeptChat(storage, userId, path)).toBeUndefined();
    expect(storage.items.size).toBe(0);
  });

  it('is dropped unread at a look by another user', () => {
    const storage = memoryStorage();
    keepChat(storage, KEPT);
    expect(peekKeptChat(storage, 'u-2', KEPT.path)).toBeUndefined();
    expect(storage.items.size).toBe(0);
  });

  it.each([
    ['text that is no JSON', '{"userId":'],
    ['a list', '[1,2]'],
    ['no user', JSON.stringify({ ...KEPT, userId: 7 })],
  ])('reads %s as nothing and removes it', (_, raw) => {
    const storage = memoryStorage(raw);
    expect(takeKeptChat(storage, 'u-1', KEPT.path)).toBeUndefined();
    expect(storage.items.size).toBe(0);
  });

  it('reads every field by its type', () => {
    const raw = JSON.stringify({ ...KEPT, draft: { x: 1 }, questions: ['a', 3, '', 'b'], conversation: { id: 'c-1' } });
    expect(takeKeptChat(memoryStorage(raw), 'u-1', KEPT.path)).toEqual({
      userId: 'u-1',
      path: KEPT.path,
      draft: '',
      questions: ['a', 'b'],
    });
  });
});
