import { createAction } from '@reduxjs/toolkit';
import type { AnswerUpdate, Conversation, Message, MessageFailure } from '../shared/records/historyRecords';

// The history's plain actions, apart from its slice so that its operations and the stream
// reader can raise them without importing the slice.

/** Forgets every conversation and message, and the organization they belong to. */
export const cleanHistory = createAction('history/cleanHistory');

/** A new conversation, before its first message. */
export const startConversation = createAction<Conversation>('history/startConversation');

/** A question (or an answer read whole), added to its conversation. */
export const addMessage = createAction<Message>('history/addMessage');

/** A piece of a streamed answer, or its end. */
export const addStreamMessage = createAction<AnswerUpdate>('history/addStreamMessage');

/** A conversation that the server has named, moved to the server's id. */
export const replaceConversation = createAction<Conversation>('history/replaceConversation');

/** The question with this id was stopped by its user. */
export const stopStreamMessage = createAction<string>('history/stopStreamMessage');

/** The question with this id got no answer, for this reason. */
export const questionFailed = createAction<{ id: string; failure: MessageFailure; failureStatus?: number }>(
  'history/questionFailed',
);

/** A question taken back from its conversation, to be asked again. */
export const removeMessage = createAction<string>('history/removeMessage');
