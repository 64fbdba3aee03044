import { createAppThunk } from '../store/createAppThunk';
import { lumentrixApiOf } from '../store/appServices';
import type { OperationOptions } from '../store/operationOptions';
import { buildContextHeaders } from '../http/contextHeaders';
import { DocumentErrorCode } from '../shared/records/documentErrorCode';
import { hasExtensionIn } from '../shared/utils/fileRules';
import { uploadForm, uploadRequestConfig } from '../http/uploadForm';

export interface UploadAssistantDocumentsArgs {
  acceptFiles?: readonly string[];
  files: readonly File[];
  llmAppId: string;
  llmAppSlug: string;
  maxDocuments: number;
  maxDocumentsSize: number;
  organizationId: string;
  options?: OperationOptions;
}

export interface AssistantDocumentsArgs {
  organizationId: string;
  llmAppId: string;
  llmAppSlug: string;
  options?: OperationOptions;
}

export interface DeleteAssistantDocumentArgs extends AssistantDocumentsArgs {
  documentId: string;
}

const documentsPath = (llmAppId: string) => `/apps/${encodeURIComponent(llmAppId)}/documents`;

const organizationHeaders = (organizationId: string) => buildContextHeaders({ organizationId });

const fieldsOf = (error: unknown): Record<string, unknown> =>
  typeof error === 'object' && error !== null ? { ...(error as Record<string, unknown>) } : {};

const hasError = (entry: unknown) => typeof entry === 'object' && entry !== null && 'error' in entry;

/** The first fault of the chosen files against the assistant's limits. */
function refusedAssistantFiles({
  acceptFiles = [],
  files,
  maxDocuments,
  maxDocumentsSize,
}: UploadAssistantDocumentsArgs) {
  if (files.length > maxDocuments) return DocumentErrorCode.MAX_DOCUMENTS_ERROR;
  let total = 0;
  for (const file of files) {
    if (acceptFiles.length > 0 && !hasExtensionIn(file, acceptFiles)) return DocumentErrorCode.FORBIDDEN_EXTENSION;
    total += file.size;
  }
  return total > maxDocumentsSize ? DocumentErrorCode.MAX_DOCUMENTS_SIZE_ERROR : undefined;
}

export const uploadAssistantDocuments = createAppThunk<
  unknown[],
  UploadAssistantDocumentsArgs,
  { rejectValue: Record<string, unknown> & { errorCode: DocumentErrorCode } }
>('chatConfigs/uploadDocuments', async (args, { extra, rejectWithValue }) => {
  const refused = refusedAssistantFiles(args);
  if (refused) return rejectWithValue({ errorCode: refused });
  let answer: unknown;
  try {
    const config = uploadRequestConfig(organizationHeaders(args.organizationId));
    answer = (
      await lumentrixApiOf(extra).post(`${documentsPath(args.llmAppId)}/upload`, uploadForm(args.files), config)
    ).data;
  } catch (error) {
    return rejectWithValue({ ...fieldsOf(error), errorCode: DocumentErrorCode.API_ERROR });
  }
  const list = Array.isArray(answer) ? answer : [];
  if (!Array.isArray(answer) || list.some(hasError))
    return rejectWithValue({ errorCode: DocumentErrorCode.API_ERROR, details: answer });
  return list;
});

export const getAssistantDocuments = createAppThunk<unknown[], AssistantDocumentsArgs, { rejectValue: unknown }>(
  'chatConfigs/getDocuments',
  async ({ organizationId, llmAppId }, { extra, rejectWithValue }) => {
    try {
      const { status, data } = await lumentrixApiOf(extra).get(documentsPath(llmAppId), {
        headers: organizationHeaders(organizationId),
      });
      if (!Array.isArray(data)) return rejectWithValue({ statusCode: status, details: data });
      return data;
    } catch (error) {
      return rejectWithValue(error);
    }
  },
);

export const deleteAssistantDocument = createAppThunk<unknown, DeleteAssistantDocumentArgs, { rejectValue: unknown }>(
  'chatConfigs/deleteDocuments',
  async ({ organizationId, llmAppId, documentId }, { extra, rejectWithValue }) => {
    try {
      const path = `${documentsPath(llmAppId)}/${encodeURIComponent(documentId)}`;
      return (await lumentrixApiOf(extra).delete(path, { headers: organizationHeaders(organizationId) })).data;
    } catch (error) {
      return rejectWithValue(error);
    }
  },
);
