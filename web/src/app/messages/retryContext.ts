import { createContext } from 'react';

/** Asks again the question of a message without a whole answer (its id, the id of the message before it). */
export type RetryQuestion = (id: string, previousMessageId?: string) => void;

/**
 * The list's way to ask a question again, absent while no question can be sent. Only the failure
 * notices read it, so the start and end of an answer render them and not every message.
 */
export const RetryContext = createContext<RetryQuestion | undefined>(undefined);
