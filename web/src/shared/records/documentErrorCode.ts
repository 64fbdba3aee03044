import { ErrorCode } from '../errorCode';

/** Why documents were refused or failed. */
export const DocumentErrorCode = {
  FORBIDDEN_EXTENSION: 'FORBIDDEN_EXTENSION',
  MAX_DOCUMENTS_SIZE_ERROR: 'MAX_DOCUMENTS_SIZE_ERROR',
  MAX_DOCUMENTS_ERROR: 'MAX_DOCUMENTS_ERROR',
  MAX_TOKENS_EXCEEDED: 'MAX_TOKENS_EXCEEDED',
  API_ERROR: 'API_ERROR',
  UNKNOWN_ERROR: ErrorCode.UNKNOWN_ERROR,
} as const;
export type DocumentErrorCode = (typeof DocumentErrorCode)[keyof typeof DocumentErrorCode];
