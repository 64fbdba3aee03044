// The command types, with the values the platform's API writes.
export const CommandType = {
  CREATE_RECORD: 'CREATE_RECORD',
  GET_RECORDS: 'GET_RECORDS',
  GET_SOURCES: 'GET_SOURCES',
  FEEDBACK: 'FEEDBACK',
} as const;
export type CommandType = (typeof CommandType)[keyof typeof CommandType];
