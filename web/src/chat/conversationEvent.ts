import { LlmAppType } from '../shared/records/llmAppType';

/** Values of a stream frame's `metadata.event`. */
export const ConversationEvent = {
  WEB_SEARCH_PENDING: 'WEB_SEARCH_PENDING',
  WEB_SEARCH_ERROR: 'WEB_SEARCH_ERROR',
  RUVUDA_MCP_PENDING: 'RUVUDA_MCP_PENDING',
  RUVUDA_MCP_FAILED: 'RUVUDA_MCP_FAILED',
} as const;
export type ConversationEvent = (typeof ConversationEvent)[keyof typeof ConversationEvent];

const conversationalTypes: readonly string[] = [
  LlmAppType.CHAT_QUESTION_ANSWERING,
  LlmAppType.CHAT_QUESTION_ANSWERING_WITHOUT_RAG,
  LlmAppType.WORKFLOW,
  LlmAppType.ASSISTANT_RUVUDA,
];

/** Whether an assistant of this type makes a conversation that can be continued. */
export function isConversationalType(type: unknown): boolean {
  return typeof type === 'string' && conversationalTypes.includes(type);
}

/** Resolves after `ms` milliseconds (50 when not given). */
export function delay(ms = 50): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms));
}
