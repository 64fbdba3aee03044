import type { ChangeEvent } from 'react';
import { ArrowUpTrayIcon } from '@heroicons/react/24/outline';
import { useIntl } from 'react-intl';
import { useAppDispatch, useAppSelector } from '../store/hooks';
import { uploadAssistantDocuments } from './assistantDocumentsOperations';
import { useCurrentAssistant } from '../store/useCurrentAssistant';
import { FileUploader, Spinner, Tooltip } from '../design-system';
import { DocumentErrorCode } from '../shared/records/documentErrorCode';
import { formatBytes, megabytesToBytes, UPLOAD_EXTENSIONS } from '../shared/utils/fileRules';

/** The upload button of an assistant that takes documents of its own. */
export default function AssistantDocumentUpload() {
  const intl = useIntl();
  const dispatch = useAppDispatch();
  const assistant = useCurrentAssistant();
  const uploading = useAppSelector((state) => state.chatConfigs.uploadingDocuments);
  const maxDocuments = assistant.uploadDocuments?.maxDocumentsPerUser ?? 0;
  const maxSize = megabytesToBytes(assistant.uploadDocuments?.maxDocumentsSizePerUser ?? 0);
  const size = formatBytes(maxSize, intl.locale);
  const text = (id: string, values?: Record<string, string | number>) => intl.formatMessage({ id }, values);

  const upload = (event: ChangeEvent<HTMLInputElement>) => {
    const input = event.target;
    const files = Array.from(input.files ?? []);
    input.value = '';
    if (files.length === 0) return;
    void dispatch(
      uploadAssistantDocuments({
        acceptFiles: UPLOAD_EXTENSIONS,
        files,
        llmAppId: assistant.llmAppId ?? '',
        llmAppSlug: assistant.slug ?? '',
        organizationId: assistant.organizationId ?? '',
        maxDocuments,
        maxDocumentsSize: maxSize,
        options: {
          notifications: {
            fulfilled: { title: text('main.uploadDocumentsSuccess', { nbDocs: maxDocuments }) },
            rejected: {
              [DocumentErrorCode.API_ERROR]: { title: text('main.apiError') },
              [DocumentErrorCode.MAX_DOCUMENTS_ERROR]: {
                title: text('main.maxDocumentsError.title'),
                subtitle: text('main.maxDocumentsError.subtitle', { nbDocs: maxDocuments }),
              },
              [DocumentErrorCode.MAX_DOCUMENTS_SIZE_ERROR]: {
                title: text('main.maxDocumentsSizeError.title'),
                subtitle: text('main.maxDocumentsSizeError.subtitle', { size }),
              },
              [DocumentErrorCode.FORBIDDEN_EXTENSION]: { title: text('main.forbiddenExtension') },
            },
          },
        },
      }),
    );
  };

  if (uploading) return <Spinner size="sm" />;
  const label = text('main.uploadDocuments', { nbDocs: maxDocuments, size });
  return (
    <Tooltip text={label} align="right" className="tvq-self-end tvq-mt-2 tvq-mb-2">
      <FileUploader
        className="lmk-main-footer__upload"
        hasIconOnly
        size="md"
        kind="ghost"
        icon={<ArrowUpTrayIcon />}
        buttonLabel={<span className="tvq-visually-hidden">{label}</span>}
        accept={[...UPLOAD_EXTENSIONS]}
        multiple={maxDocuments > 1}
        onChange={upload}
      />
    </Tooltip>
  );
}
