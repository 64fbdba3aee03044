// Enumerations shared by the screens, with the values the platform's API writes.

export const ChannelType = {
  WEB: 'WEB',
  EMBED: 'EMBED',
  DESKTOP: 'DESKTOP',
  TEAMS: 'TEAMS',
} as const;
export type ChannelType = (typeof ChannelType)[keyof typeof ChannelType];

export const LlmAppType = {
  PRIVATE_DOCUMENTS_QUESTION_ANSWERING: 'PRIVATE_DOCUMENTS_QUESTION_ANSWERING',
  CHAT_QUESTION_ANSWERING: 'CHAT_QUESTION_ANSWERING',
  CHAT_QUESTION_ANSWERING_WITHOUT_RAG: 'CHAT_QUESTION_ANSWERING_WITHOUT_RAG',
  QUESTION_ANSWERING: 'QUESTION_ANSWERING',
  WEB_QUESTION_ANSWERING: 'WEB_QUESTION_ANSWERING',
  M365_WEB_QUESTION_ANSWERING: 'M365_WEB_QUESTION_ANSWERING',
  SEMANTIC_SEARCH: 'SEMANTIC_SEARCH',
  SUMMARIZE: 'SUMMARIZE',
  LLM_ROUTER: 'LLM_ROUTER',
  CHAT_COMPLETION: 'CHAT_COMPLETION',
  WORKFLOW: 'WORKFLOW',
  ASSISTANT_RUVUDA: 'ASSISTANT_RUVUDA',
} as const;
export type LlmAppType = (typeof LlmAppType)[keyof typeof LlmAppType];

export const CommandType = {
  CREATE_RECORD: 'CREATE_RECORD',
  GET_RECORDS: 'GET_RECORDS',
  GET_SOURCES: 'GET_SOURCES',
  FEEDBACK: 'FEEDBACK',
} as const;
export type CommandType = (typeof CommandType)[keyof typeof CommandType];

export const ErrorCode = {
  APPS_NOT_FOUND: 'APPS_NOT_FOUND',
  CONFIG_NOT_FOUND: 'CONFIG_NOT_FOUND',
  UNKNOWN_ERROR: 'UNKNOWN_ERROR',
  ACCESS_DENIED: 'ACCESS_DENIED',
} as const;
export type ErrorCode = (typeof ErrorCode)[keyof typeof ErrorCode];

export const UPLOAD_EXTENSIONS = ['.json', '.pdf', '.md', '.txt', '.docx', '.html', '.xlsx', '.csv'] as const;
