import { createEntityAdapter, type EntityState } from '@reduxjs/toolkit';
import type { Message } from '../shared/records/historyRecords';

interface WithMessages {
  history: { messages: EntityState<Message, string> };
}

const messageSelectors = createEntityAdapter<Message>().getSelectors((state: WithMessages) => state.history.messages);

export const selectMessageById = messageSelectors.selectById;
export const selectMessageIds = messageSelectors.selectIds;
