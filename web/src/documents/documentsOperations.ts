import { createAppThunk } from '../store/createAppThunk';
import { DocumentErrorCode } from '../shared/records/documentErrorCode';
import { datastoreApiOf } from '../store/appServices';
import { addNotifications } from '../store/notificationsSlice';
import { setSidePanel } from '../store/mainSlice';
import type { OperationOptions } from '../store/operationOptions';
import { buildContextHeaders } from '../http/contextHeaders';
import { buildQueryString } from '../http/queryString';
import { isRecord, numberOf } from '../shared/utils/apiFields';
import { hasExtensionIn, UPLOAD_EXTENSIONS } from '../shared/utils/fileRules';
import { uploadForm, uploadRequestConfig } from '../http/uploadForm';

export { DocumentErrorCode };

export const DOCUMENTS_PAGE_SIZE = 10;

/** The store's code, in a 409's details, of an enable beyond the context capacity. */
const STORE_MAX_TOKENS_CODE = 'USER_CONVERSATIONAL_MAX_TOKENS_EXCEEDED';

type StoreDocument = Record<string, unknown>;

interface WithOptions {
  options?: OperationOptions;
}

export interface UploadDocumentsArgs extends WithOptions {
  organizationId?: string;
  userId?: string;
  llmAppId?: string;
  conversationId?: string;
  files: readonly File[];
  maxDocumentSize: number;
  titleError: string;
  subtitleError: string;
}

export interface GetDocumentsArgs extends WithOptions {
  conversationId?: string;
  llmAppId?: string;
  organizationId?: string;
  page: number;
  userId?: string;
}

export interface DocumentArgs extends WithOptions {
  documentId: string;
  organizationId?: string;
  userId?: string;
}

export interface DocumentsPage {
  items: StoreDocument[];
  total: number;
  tokensCount: number;
}

const documentPath = (documentId: string, action = '') => `/v1/my-documents/${encodeURIComponent(documentId)}${action}`;

const ownerHeaders = ({ organizationId, userId }: DocumentArgs) => buildContextHeaders({ organizationId, userId });

/** A 200 answer that is not a document record is a failed request. */
function documentOf(status: number, data: unknown): StoreDocument {
  if (!isRecord(data)) throw { statusCode: status, details: data };
  return data;
}

/** The first file that may not be sent, as the code of its fault. */
function refusedPersonalFile(files: readonly File[], maxDocumentSize: number): DocumentErrorCode | undefined {
  for (const file of files) {
    if (!hasExtensionIn(file, UPLOAD_EXTENSIONS)) return DocumentErrorCode.FORBIDDEN_EXTENSION;
    if (file.size > maxDocumentSize) return DocumentErrorCode.MAX_DOCUMENTS_SIZE_ERROR;
  }
  return undefined;
}

export const uploadDocuments = createAppThunk<
  StoreDocument[],
  UploadDocumentsArgs,
  { rejectValue: { errorCode: DocumentErrorCode } }
>('documents/uploadDocuments', async (args, { extra, dispatch, rejectWithValue }) => {
  const { organizationId, userId, llmAppId, conversationId, files, maxDocumentSize } = args;
  const refused = refusedPersonalFile(files, maxDocumentSize);
  if (refused) return rejectWithValue({ errorCode: refused });
  let answer: unknown;
  try {
    const query = buildQueryString({ llmAppId });
    const headers = buildContextHeaders({ organizationId, userId, conversationId });
    answer = (
      await datastoreApiOf(extra).post(
        `/v1/my-documents/upload?${query}`,
        uploadForm(files),
        uploadRequestConfig(headers),
      )
    ).data;
  } catch {
    return rejectWithValue({ errorCode: DocumentErrorCode.UNKNOWN_ERROR });
  }
  if (!Array.isArray(answer)) return rejectWithValue({ errorCode: DocumentErrorCode.UNKNOWN_ERROR });
  const entries = answer.filter(isRecord);
  const uploaded = entries.filter((entry) => entry.id !== undefined && entry.id !== null && entry.id !== '');
  const refusedFiles = entries.filter((entry) => !uploaded.includes(entry) && entry.errorCode !== undefined);
  if (uploaded.length > 0) dispatch(setSidePanel({ type: 'documents', opened: true }));
  if (refusedFiles.length > 0) {
    const names = refusedFiles.map((entry) => String(entry.originalname ?? '')).join(', ');
    dispatch(
      addNotifications([{ type: 'error', title: args.titleError, subtitle: `${args.subtitleError}\n${names}` }]),
    );
  }
  return uploaded;
});

export const getDocuments = createAppThunk<DocumentsPage, GetDocumentsArgs, { rejectValue: unknown }>(
  'documents/getDocuments',
  async ({ conversationId, llmAppId, organizationId, page, userId }, { extra, rejectWithValue }) => {
    try {
      const query = buildQueryString({ llmAppId, page, size: DOCUMENTS_PAGE_SIZE, sort: '-created_at' });
      const headers = buildContextHeaders({ organizationId, userId, conversationId });
      const { status, data } = await datastoreApiOf(extra).get(`/v1/my-documents?${query}`, { headers });
      // An answer of another shape is a failed read: the records of the last read stay.
      if (!isRecord(data) || !Array.isArray(data.items)) return rejectWithValue({ statusCode: status, details: data });
      return {
        items: data.items.filter(isRecord),
        total: numberOf(data.total) ?? 0,
        tokensCount: numberOf(data.tokensCount) ?? 0,
      };
    } catch (error) {
      return rejectWithValue(error);
    }
  },
);

export const getDocument = createAppThunk<StoreDocument, DocumentArgs, { rejectValue: unknown }>(
  'documents/getDocument',
  async (args, { extra, rejectWithValue }) => {
    try {
      const { status, data } = await datastoreApiOf(extra).get(documentPath(args.documentId), {
        headers: ownerHeaders(args),
      });
      return documentOf(status, data);
    } catch (error) {
      return rejectWithValue(error);
    }
  },
);

/** Whether a failed enable is the store's refusal for want of context capacity. */
function isMaxTokensRefusal(error: unknown): boolean {
  if (!isRecord(error) || error.statusCode !== 409) return false;
  return isRecord(error.details) && error.details.error_code === STORE_MAX_TOKENS_CODE;
}

export const enableDocument = createAppThunk<StoreDocument, DocumentArgs, { rejectValue: unknown }>(
  'documents/enableDocument',
  async (args, { extra, rejectWithValue }) => {
    try {
      const { status, data } = await datastoreApiOf(extra).put(
        documentPath(args.documentId, '/enable'),
        {},
        { headers: ownerHeaders(args) },
      );
      return documentOf(status, data);
    } catch (error) {
      return rejectWithValue(isMaxTokensRefusal(error) ? { errorCode: DocumentErrorCode.MAX_TOKENS_EXCEEDED } : error);
    }
  },
);

export const disableDocument = createAppThunk<StoreDocument, DocumentArgs, { rejectValue: unknown }>(
  'documents/disableDocument',
  async (args, { extra, rejectWithValue }) => {
    try {
      const { status, data } = await datastoreApiOf(extra).put(
        documentPath(args.documentId, '/disable'),
        {},
        { headers: ownerHeaders(args) },
      );
      return documentOf(status, data);
    } catch (error) {
      return rejectWithValue(error);
    }
  },
);

export const deleteDocument = createAppThunk<void, DocumentArgs, { rejectValue: unknown }>(
  'documents/deleteDocument',
  async (args, { extra, rejectWithValue }) => {
    try {
      await datastoreApiOf(extra).delete(documentPath(args.documentId), { headers: ownerHeaders(args) });
      return undefined;
    } catch (error) {
      return rejectWithValue(error);
    }
  },
);
