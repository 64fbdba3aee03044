import { createEntityAdapter, createSlice } from '@reduxjs/toolkit';
import { compareDatesAsc, compareDatesDesc } from '../shared/utils/collections';
import { isConversationalType } from './conversationEvent';
import type { Conversation, ConversationListItem, Message, QueryExecution } from '../shared/records/historyRecords';
import {
  addMessage,
  addStreamMessage,
  cleanHistory,
  questionFailed,
  removeMessage,
  replaceConversation,
  startConversation,
  stopStreamMessage,
} from './historyActions';
import { getConversationMessages, getConversations, sendFeedback, sendMessage } from './historyOperations';

const conversationAdapter = createEntityAdapter<Conversation>({
  sortComparer: (a, b) => compareDatesDesc(a.modifiedAt, b.modifiedAt),
});
const messageAdapter = createEntityAdapter<Message>();

const initialState = {
  conversations: conversationAdapter.getInitialState({ page: 1, pages: 1 }),
  messages: messageAdapter.getInitialState({ typing: false }),
  organizationId: null as string | null,
};

export type HistoryState = typeof initialState;

const now = () => new Date().toISOString();

function updateConversation(
  state: HistoryState,
  id: string | undefined,
  changes: (c: Conversation) => Partial<Conversation>,
) {
  const conversation = id === undefined ? undefined : state.conversations.entities[id];
  if (!conversation || id === undefined) return;
  conversationAdapter.updateOne(state.conversations, { id, changes: changes(conversation) });
}

function setConversationTyping(state: HistoryState, id: string | undefined, isTyping: boolean) {
  updateConversation(state, id, () => ({ isTyping }));
}

function fromListItem(item: ConversationListItem): Omit<Conversation, 'messages' | 'isTyping'> {
  return {
    id: item.id,
    conversationId: item.id,
    llmAppId: item.llm_app_id,
    llmAppName: item.llm_app_name,
    llmAppTitle: item.llm_app_title,
    modifiedAt: item.modified_at,
    firstMessage: item.first_message,
    interactive: isConversationalType(item.llm_app_type),
  };
}

function fromQueryExecutions(executions: readonly QueryExecution[]): Message[] {
  const sorted = [...executions].sort((a, b) => compareDatesAsc(a.created_at ?? '', b.created_at ?? ''));
  return sorted.flatMap((execution) => {
    const common = {
      feedback: execution.feedback,
      llmAppId: execution.llm_app_id,
      conversationId: execution.conversation_id,
      createdAt: execution.created_at,
      loaded: true,
      queryExecutionId: execution.id,
    };
    const records: Message[] = [];
    if (execution.query) records.push({ ...common, id: `${execution.id}-human`, type: 'human', text: execution.query });
    if (execution.reply) records.push({ ...common, id: `${execution.id}-bot`, type: 'bot', text: execution.reply });
    return records;
  });
}

export const historySlice = createSlice({
  name: 'history',
  initialState,
  reducers: {},
  extraReducers: (builder) => {
    builder
      .addCase(cleanHistory, (state) => {
        conversationAdapter.removeAll(state.conversations);
        messageAdapter.removeAll(state.messages);
        state.organizationId = null;
      })
      .addCase(startConversation, (state, action) => {
        conversationAdapter.addOne(state.conversations, action.payload);
      })
      .addCase(addMessage, (state, action) => {
        const message = action.payload;
        messageAdapter.addOne(state.messages, message);
        updateConversation(state, message.conversationEntityId, (conversation) => ({
          messages: [...conversation.messages, message.id],
          modifiedAt: now(),
          ...(message.conversationId ? {} : { firstMessage: String(message.text) }),
        }));
      })
      .addCase(addStreamMessage, (state, action) => {
        const update = action.payload;
        const record = state.messages.entities[update.id];
        if (record?.stopped && update.isTyping && !update.stopped) return;
        // A stopped answer that is not here (the history was cleared meanwhile) stays away.
        if (!record && update.stopped) return;
        // The answer has begun (or ended): its own flag now says that the conversation is busy.
        state.messages.typing = false;
        setConversationTyping(state, update.conversationEntityId, false);
        if (record) {
          record.text = `${typeof record.text === 'string' ? record.text : ''}${update.text}`;
          record.isTyping = update.isTyping;
          record.stopped = update.stopped;
          record.suggestedCommand = update.suggestedCommand;
          record.event = update.event;
          record.failure = update.failure;
          updateConversation(state, update.conversationEntityId, () => ({ modifiedAt: now() }));
          return;
        }
        messageAdapter.addOne(state.messages, update);
        updateConversation(state, update.conversationEntityId, (conversation) => ({
          conversationId: update.conversationId,
          messages: [...conversation.messages, update.id],
          modifiedAt: now(),
          interactive: conversation.interactive ?? Boolean(update.conversationId),
        }));
      })
      .addCase(questionFailed, (state, action) => {
        const record = state.messages.entities[action.payload.id];
        if (!record) return;
        record.failure = action.payload.failure;
        record.failureStatus = action.payload.failureStatus;
      })
      .addCase(removeMessage, (state, action) => {
        const record = state.messages.entities[action.payload];
        if (!record) return;
        messageAdapter.removeOne(state.messages, action.payload);
        updateConversation(state, record.conversationEntityId, (conversation) => ({
          messages: conversation.messages.filter((id) => id !== action.payload),
        }));
      })
      .addCase(replaceConversation, (state, action) => {
        const conversation = action.payload;
        if (!conversation.conversationId) return;
        conversationAdapter.removeOne(state.conversations, conversation.id);
        conversationAdapter.addOne(state.conversations, { ...conversation, id: conversation.conversationId });
      })
      .addCase(stopStreamMessage, (state, action) => {
        const record = state.messages.entities[action.payload];
        if (!record) return;
        if (record.isTyping) {
          record.isTyping = false;
          record.stopped = true;
        }
        state.messages.typing = false;
        setConversationTyping(state, record.conversationId, false);
        // A question stopped before its answer began belongs to the conversation it was added to.
        setConversationTyping(state, record.conversationEntityId, false);
      })
      .addCase(sendMessage.pending, (state, action) => {
        state.messages.typing = true;
        setConversationTyping(state, action.meta.arg.conversationEntityId, true);
      })
      // Fulfilled at the response headers: the question waits on for the answer's first piece.
      .addCase(sendMessage.rejected, (state, action) => {
        state.messages.typing = false;
        setConversationTyping(state, action.meta.arg.conversationEntityId, false);
      })
      .addCase(getConversations.fulfilled, (state, action) => {
        const { items, page, pages } = action.payload;
        state.conversations.page = page;
        state.conversations.pages = pages;
        state.organizationId = action.meta.arg.organizationId ?? null;
        for (const item of items ?? []) {
          const fields = fromListItem(item);
          // A conversation already here keeps its messages and typing flag.
          if (state.conversations.entities[fields.id]) {
            conversationAdapter.updateOne(state.conversations, { id: fields.id, changes: fields });
          } else {
            conversationAdapter.addOne(state.conversations, { ...fields, messages: [], isTyping: false });
          }
        }
      })
      .addCase(getConversationMessages.fulfilled, (state, action) => {
        const records = fromQueryExecutions(action.payload ?? []);
        messageAdapter.upsertMany(state.messages, records);
        updateConversation(state, action.meta.arg.conversationId, () => ({
          messages: records.map((record) => record.id),
          loaded: true,
        }));
      })
      .addCase(sendFeedback.fulfilled, (state, action) => {
        const record = state.messages.entities[action.meta.arg.messageId];
        if (record) record.feedback = action.meta.arg.feedback;
      });
  },
});

export { selectMessageById, selectMessageIds } from '../store/messageSelectors';

export {
  addMessage,
  addStreamMessage,
  cleanHistory,
  questionFailed,
  removeMessage,
  replaceConversation,
  startConversation,
  stopStreamMessage,
};

interface WithHistory {
  history: HistoryState;
}

const conversationSelectors = conversationAdapter.getSelectors((state: WithHistory) => state.history.conversations);

export const selectConversations = conversationSelectors.selectAll;
export const selectConversationById = conversationSelectors.selectById;

/**
 * The conversation an address names: by its key, or, while a new conversation moves to the id
 * the server gave it, the one that already carries that id.
 */
export const selectConversationByRouteId = (state: WithHistory, id: string): Conversation | undefined =>
  conversationSelectors.selectById(state, id) ??
  conversationSelectors.selectAll(state).find((record) => record.conversationId === id);
