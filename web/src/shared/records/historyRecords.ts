// The records of the conversation history, as the store holds them and as the API writes them.

export interface Conversation {
  id: string;
  conversationId?: string;
  llmAppId: string;
  llmAppName?: string;
  llmAppTitle?: string;
  modifiedAt: string;
  firstMessage?: string;
  messages: string[];
  isTyping?: boolean;
  interactive?: boolean;
  loaded?: boolean;
  inUse?: boolean;
  webSearch?: boolean;
}

export type MessageType = 'human' | 'bot';

/**
 * Why a question has no answer or an answer stopped short: the platform could not be reached,
 * it refused the question (with `failureStatus`), no assistant was there to ask, or the answer's
 * connection broke before its end, or the page left for a sign-in before the answer came.
 */
export type MessageFailure = 'unreachable' | 'refused' | 'noAssistant' | 'interrupted' | 'signIn';

export interface Message {
  id: string;
  type: MessageType | string;
  /** Markdown text; a structured reply can reach this field as an object. */
  text: string | unknown;
  llmAppId?: string;
  conversationId?: string;
  conversationEntityId?: string;
  queryExecutionId?: string;
  isTyping?: boolean;
  stopped?: boolean;
  event?: string;
  suggestedCommand?: boolean;
  requestId?: string;
  feedback?: number;
  createdAt?: string;
  loaded?: boolean;
  failure?: MessageFailure;
  failureStatus?: number;
}

/** One update of a streamed answer (`addStreamMessage`). */
export interface AnswerUpdate extends Message {
  type: 'bot';
  text: string;
}

/** A suggested command as the API writes it. */
export interface ApiCommand {
  type?: string;
  texts?: Record<string, unknown>;
  installed_connector_id?: string;
  defaultValues?: Record<string, unknown>;
  [field: string]: unknown;
}

/** One JSON object of the answer stream, or several of one read merged. */
export interface StreamFrame {
  queryId: string;
  chunk: string;
  conversationId?: string;
  metadata?: { event?: string; suggested_command?: ApiCommand | null; [field: string]: unknown };
  [field: string]: unknown;
}

/** A past question and its answer, as the assistant API returns them. */
export interface QueryExecution {
  id: string;
  query?: string;
  reply?: unknown;
  feedback?: number;
  llm_app_id?: string;
  conversation_id?: string;
  created_at?: string;
}

/** An entry of the conversation list, as the assistant API returns it. */
export interface ConversationListItem {
  id: string;
  llm_app_id: string;
  llm_app_name?: string;
  llm_app_title?: string;
  llm_app_type?: string;
  modified_at: string;
  first_message?: string;
}

export interface ConversationList {
  items: ConversationListItem[];
  page: number;
  pages: number;
}
