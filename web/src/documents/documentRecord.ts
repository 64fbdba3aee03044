import {
  booleanOf,
  isRecord,
  numberOf,
  textOrNumberOf,
  withoutAbsent,
  type ApiRecord,
} from '../shared/utils/apiFields';

/** A processing error the store attached to a document. */
export interface DocumentError {
  jobName?: string;
  errorCode?: string;
  message?: string;
}

/** A personal document as the slice keeps it. */
export interface DocumentRecord {
  id: string;
  name?: string;
  conversationId?: string;
  llmAppId?: string;
  organizationId?: string;
  userId?: string;
  enabled?: boolean;
  size?: number;
  status?: string;
  type?: string;
  updatedAt?: string;
  expiredAt?: string;
  tokenCount?: number;
  data?: string;
  error?: DocumentError;
  processing: boolean;
}

type StoreRecord = ApiRecord;

const text = textOrNumberOf;

function toDocumentError(value: unknown): DocumentError | undefined {
  if (!isRecord(value)) return undefined;
  return withoutAbsent({
    jobName: text(value.job_name),
    errorCode: text(value.error_code),
    message: text(value.message),
  });
}

/** A document of the store's answer as the slice's record. */
export function toDocumentRecord(value: StoreRecord): DocumentRecord {
  return withoutAbsent({
    id: text(value.id) ?? '',
    name: text(value.name),
    conversationId: text(value.conversation_id),
    llmAppId: text(value.llm_app_id),
    organizationId: text(value.organization_id),
    userId: text(value.user_id),
    enabled: booleanOf(value.enabled),
    size: numberOf(value.file_size),
    status: text(value.status),
    type: text(value.type),
    updatedAt: text(value.updated_at),
    expiredAt: text(value.expired_at),
    tokenCount: numberOf(value.token_count),
    data: text(value.data),
    error: toDocumentError(value.error),
    processing: false,
  });
}

/** The tokens a store answer counts for a document; none given counts as 0. */
export const tokenCountOf = (value: unknown): number => (isRecord(value) ? (numberOf(value.token_count) ?? 0) : 0);

export type StatusColor = 'blue' | 'green' | 'red' | 'yellow' | 'gray';

export interface StatusEntry {
  label: string;
  color: StatusColor;
  canRead: boolean;
  canSwitch: boolean;
  canDelete: boolean;
}

const PENDING: StatusEntry = {
  label: 'documents.pending',
  color: 'blue',
  canRead: false,
  canSwitch: false,
  canDelete: false,
};

const DOCUMENT_STATUSES: Record<string, StatusEntry> = {
  UPLOAD_PENDING: PENDING,
  UPLOAD_ANALYSING: PENDING,
  UPLOAD_EXTRACTING: PENDING,
  CREATED: { label: 'documents.created', color: 'green', canRead: true, canSwitch: true, canDelete: true },
  ERROR: { label: 'documents.error', color: 'red', canRead: false, canSwitch: false, canDelete: true },
  EXPIRED: { label: 'documents.expired', color: 'yellow', canRead: false, canSwitch: false, canDelete: true },
};

/** The table's entry of a status; an unknown status is gray, labelled with itself, with no action. */
export function statusEntryOf(status: string): StatusEntry {
  return (
    (Object.hasOwn(DOCUMENT_STATUSES, status) ? DOCUMENT_STATUSES[status] : undefined) ?? {
      label: status,
      color: 'gray',
      canRead: false,
      canSwitch: false,
      canDelete: false,
    }
  );
}

/** The store is done with a document whose status does not begin with "UPLOAD". */
export const isFinalStatus = (status: string | undefined): boolean => !(status ?? '').startsWith('UPLOAD');

const PROCESSING_ERRORS: Record<string, string> = {
  ANALYSING_JOB_FILE_NOT_VALID: 'documents.error.invalidFile',
  EXTRACTING_JOB_LINKED_PLATFORM_DOCUMENT_NOT_PARSED: 'documents.error.notParsed',
  EXTRACTING_JOB_LINKED_PLATFORM_DOCUMENT_EMPTY_DATA: 'documents.error.emptyData',
  EXTRACTING_JOB_EXTRACT_CONTENT_TEXT_NOT_FOUND: 'documents.error.unparsableData',
  EXTRACTING_JOB_EXTRACT_CONTENT_PAGE_NOT_FOUND: 'documents.error.noPageFound',
  USER_CONVERSATIONAL_MAX_TOKENS_PER_USER_REACH: 'documents.error.maxTokens',
};

export function processingErrorMessageOf(errorCode: string | undefined): string | undefined {
  return errorCode !== undefined && Object.hasOwn(PROCESSING_ERRORS, errorCode)
    ? PROCESSING_ERRORS[errorCode]
    : undefined;
}

/** The MIME types a card names by a short label; any other type shows as it is. */
const FILE_TYPE_LABELS: Record<string, string> = {
  'text/plain': 'TEXT',
  'application/pdf': 'PDF',
  'text/html': 'HTML',
  'application/vnd.openxmlformats-officedocument.wordprocessingml.document': 'DOCX',
  'application/json': 'JSON',
  'text/markdown': 'MARKDOWN',
  'application/vnd.openxmlformats-officedocument.spreadsheetml.sheet': 'XLSX',
  'text/csv': 'CSV',
};

export const fileTypeLabelOf = (type: string): string =>
  Object.hasOwn(FILE_TYPE_LABELS, type) ? FILE_TYPE_LABELS[type] : type;
