import type { UnknownAction } from '@reduxjs/toolkit';
import { describe, expect, it } from 'vitest';
import { testStore } from '../app/test-utils/testServices';
import { getConversationMessages, getConversations, sendFeedback, sendMessage } from './historyOperations';
import type { Conversation, Message } from '../shared/records/historyRecords';
import {
  addMessage,
  addStreamMessage,
  cleanHistory,
  replaceConversation,
  selectConversations,
  selectMessageIds,
  startConversation,
  stopStreamMessage,
} from './historySlice';

type State = ReturnType<ReturnType<typeof testStore>['getState']>;

const conversation = (fields: Partial<Conversation> = {}): Conversation => ({
  id: 'e-1',
  llmAppId: 'a-1',
  modifiedAt: '2026-01-01T00:00:00.000Z',
  messages: [],
  interactive: true,
  inUse: true,
  ...fields,
});
const answer = (fields: Partial<Message> = {}) =>
  addStreamMessage({
    type: 'bot',
    id: 'q-1',
    text: 'a',
    isTyping: true,
    llmAppId: 'a-1',
    conversationEntityId: 'e-1',
    ...fields,
  } as never);

const sendArg = { llmAppId: 'a-1', query: 'Q', conversationEntityId: 'e-1' };
const listArg = { llmAppIds: ['a-1'], organizationId: 'o-2' };
const item = (id: string, modifiedAt: string, type = 'CHAT_QUESTION_ANSWERING') => ({
  id,
  llm_app_id: 'a-1',
  llm_app_name: 'helper',
  llm_app_title: 'Helper',
  llm_app_type: type,
  modified_at: modifiedAt,
  first_message: `first of ${id}`,
});
const execution = (n: number, reply = `reply ${n}`) => ({
  id: `x-${n}`,
  query: `question ${n}`,
  reply,
  feedback: 0,
  llm_app_id: 'a-1',
  conversation_id: 'c-9',
  created_at: `2026-01-0${n}T00:00:00.000Z`,
});

const message = (state: State, id: string) => state.history.messages.entities[id];
const record = (state: State, id: string) => state.history.conversations.entities[id];

const CASES: [string, UnknownAction[], (state: State) => void][] = [
  [
    'a question joins its conversation and names it when it begins it',
    [
      startConversation(conversation()),
      addMessage({ id: 'h-1', type: 'human', text: 'Hello', conversationEntityId: 'e-1' }),
    ],
    (state) => expect(record(state, 'e-1')).toMatchObject({ messages: ['h-1'], firstMessage: 'Hello' }),
  ],
  [
    'a question that continues a conversation leaves its first message',
    [
      startConversation(conversation({ firstMessage: 'First' })),
      addMessage({ id: 'h-2', type: 'human', text: 'Again', conversationId: 'c-1', conversationEntityId: 'e-1' }),
    ],
    (state) => expect(record(state, 'e-1')?.firstMessage).toBe('First'),
  ],
  [
    'the first answer update adds the answer and gives the conversation its server id',
    [startConversation(conversation({ interactive: undefined })), answer({ conversationId: 'c-1' })],
    (state) => {
      expect(message(state, 'q-1')).toMatchObject({ text: 'a', isTyping: true });
      expect(record(state, 'e-1')).toMatchObject({ conversationId: 'c-1', messages: ['q-1'], interactive: true });
    },
  ],
  [
    'further updates append and replace the event; the end clears it',
    [
      answer({ event: 'WEB_SEARCH_PENDING' }),
      answer({ text: 'b', event: 'WEB_SEARCH_ERROR' }),
      answer({ text: '', isTyping: false, suggestedCommand: false }),
    ],
    (state) => expect(message(state, 'q-1')).toMatchObject({ text: 'ab', isTyping: false, event: undefined }),
  ],
  [
    'a stopped answer ignores typing updates; the abort update keeps it stopped; the end update applies',
    [
      answer(),
      stopStreamMessage('q-1'),
      answer({ text: 'late' }),
      answer({ text: '', isTyping: false, stopped: true }),
    ],
    (state) => expect(message(state, 'q-1')).toMatchObject({ text: 'a', isTyping: false, stopped: true }),
  ],
  [
    'the end update of a stopped answer that was not aborted clears the stop',
    [answer(), stopStreamMessage('q-1'), answer({ text: '', isTyping: false })],
    (state) => expect(message(state, 'q-1')).toMatchObject({ isTyping: false, stopped: undefined }),
  ],
  [
    'stopping a message that is not receiving only clears the typing flags',
    [
      startConversation(conversation({ id: 'c-1' })),
      sendMessage.pending('r', { ...sendArg, conversationEntityId: 'c-1' }),
      addMessage({ id: 'h-1', type: 'human', text: 'Q', conversationId: 'c-1' }),
      stopStreamMessage('h-1'),
    ],
    (state) => {
      expect(state.history.messages.typing).toBe(false);
      expect(record(state, 'c-1')?.isTyping).toBe(false);
      expect(message(state, 'h-1')?.stopped).toBeUndefined();
    },
  ],
  [
    'stopping an unknown message changes nothing',
    [sendMessage.pending('r', sendArg), stopStreamMessage('nobody')],
    (state) => expect(state.history.messages.typing).toBe(true),
  ],
  [
    'a question is typing from pending until its headers arrive, while its answer goes on',
    [
      startConversation(conversation()),
      sendMessage.pending('r', sendArg),
      answer(),
      sendMessage.fulfilled(undefined, 'r', sendArg),
    ],
    (state) => {
      expect(state.history.messages.typing).toBe(false);
      expect(record(state, 'e-1')?.isTyping).toBe(false);
      expect(message(state, 'q-1')?.isTyping).toBe(true);
    },
  ],
  [
    'updates of records that are not there change nothing',
    [
      addMessage({ id: 'h-1', type: 'human', text: 'Q', conversationEntityId: 'missing' }),
      replaceConversation(conversation({ id: 'missing', conversationId: 'c-1' })),
    ],
    (state) => {
      expect(selectConversations(state)).toEqual([conversation({ id: 'c-1', conversationId: 'c-1' })]);
      expect(record(state, 'missing')).toBeUndefined();
    },
  ],
  [
    'a conversation moves to its server id',
    [
      startConversation(conversation({ conversationId: 'c-1', messages: ['h-1'] })),
      replaceConversation(conversation({ conversationId: 'c-1', messages: ['h-1'] })),
    ],
    (state) => expect(state.history.conversations.ids).toEqual(['c-1']),
  ],
  [
    'the list answer sets the page, the organization and the records, newest first',
    [
      getConversations.fulfilled(
        {
          items: [item('c-1', '2026-01-01T00:00:00Z'), item('c-2', '2026-02-01T00:00:00Z', 'SUMMARIZE')],
          page: 1,
          pages: 3,
        },
        'r',
        listArg,
      ),
    ],
    (state) => {
      expect(state.history.conversations).toMatchObject({ page: 1, pages: 3, ids: ['c-2', 'c-1'] });
      expect(state.history.organizationId).toBe('o-2');
      expect(record(state, 'c-1')).toMatchObject({
        conversationId: 'c-1',
        llmAppName: 'helper',
        llmAppTitle: 'Helper',
        firstMessage: 'first of c-1',
        messages: [],
        isTyping: false,
        interactive: true,
      });
      expect(record(state, 'c-2')?.interactive).toBe(false);
    },
  ],
  [
    'a list answer keeps the messages and typing flag of a conversation already loaded',
    [
      getConversations.fulfilled({ items: [item('c-9', '2026-01-01T00:00:00Z')], page: 1, pages: 2 }, 'r', listArg),
      getConversationMessages.fulfilled([execution(1)], 'r', { conversationId: 'c-9' }),
      sendMessage.pending('r', { ...sendArg, conversationEntityId: 'c-9' }),
      getConversations.fulfilled({ items: [item('c-9', '2026-03-01T00:00:00Z')], page: 2, pages: 2 }, 'r', listArg),
    ],
    (state) =>
      expect(record(state, 'c-9')).toMatchObject({
        messages: ['x-1-human', 'x-1-bot'],
        isTyping: true,
        loaded: true,
        modifiedAt: '2026-03-01T00:00:00Z',
      }),
  ],
  [
    'past messages come oldest first, a question without reply alone',
    [
      getConversations.fulfilled({ items: [item('c-9', '2026-01-01T00:00:00Z')], page: 1, pages: 1 }, 'r', listArg),
      getConversationMessages.fulfilled([execution(3), execution(1), execution(2, '')], 'r', { conversationId: 'c-9' }),
    ],
    (state) => {
      expect(record(state, 'c-9')).toMatchObject({
        messages: ['x-1-human', 'x-1-bot', 'x-2-human', 'x-3-human', 'x-3-bot'],
        loaded: true,
      });
      expect(message(state, 'x-3-bot')).toMatchObject({
        type: 'bot',
        text: 'reply 3',
        queryExecutionId: 'x-3',
        conversationId: 'c-9',
        loaded: true,
        feedback: 0,
      });
    },
  ],
  [
    'feedback sets the rating of its message',
    [
      answer(),
      sendFeedback.fulfilled(undefined, 'r', {
        feedback: -1,
        llmAppId: 'a-1',
        queryExecutionId: 'q-1',
        messageId: 'q-1',
      }),
    ],
    (state) => expect(message(state, 'q-1')?.feedback).toBe(-1),
  ],
  [
    'cleaning the history keeps the page count and the typing flag',
    [
      getConversations.fulfilled({ items: [item('c-1', '2026-01-01T00:00:00Z')], page: 2, pages: 3 }, 'r', listArg),
      answer(),
      sendMessage.pending('r', sendArg),
      cleanHistory(),
    ],
    (state) => {
      expect(state.history.conversations).toMatchObject({ ids: [], page: 2, pages: 3 });
      expect(selectMessageIds(state)).toEqual([]);
      expect(state.history).toMatchObject({ organizationId: null, messages: { typing: true } });
    },
  ],
];

describe('history slice', () => {
  it.each(CASES)('%s', (_, actions, check) => {
    const store = testStore();
    for (const action of actions) store.dispatch(action);
    check(store.getState());
  });
});
