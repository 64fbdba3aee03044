import { lazy, Suspense } from 'react';
import { ChatFooterBlock } from '../../design-system';
import { useAppDispatch } from '../../store/hooks';
import { deleteAssistantDocument } from '../../assistants/assistantDocumentsOperations';
import { useCurrentAssistant } from '../../store/useCurrentAssistant';
import { GeneralCommandBar } from '../../commands/GeneralCommandBar';
import { ChatInput, type ChatInputProps } from './ChatInput';
import { LazyMarkdown } from '../../shared/markdown/LazyMarkdown';
import { UploadedDocumentTags } from './UploadedDocumentTags';

const NO_IMAGES = { overrides: { img: () => null } };

const AssistantDocumentUpload = lazy(() => import('../../assistants/AssistantDocumentUpload'));
const MyDocumentsControls = lazy(() => import('../../documents/MyDocumentsControls'));

/** Under the messages: the input row, the general commands, the disclaimer and the assistant's document tags. */
export function ChatFooter(props: ChatInputProps) {
  const assistant = useCurrentAssistant();
  const dispatch = useAppDispatch();
  const deleteDocument = (documentId: string) =>
    void dispatch(
      deleteAssistantDocument({
        documentId,
        llmAppSlug: assistant.slug ?? '',
        organizationId: assistant.organizationId ?? '',
        llmAppId: assistant.llmAppId ?? '',
      }),
    );
  return (
    <ChatFooterBlock>
      <div className="lmk-main-footer__content">
        <Suspense fallback={null}>
          {assistant.uploadDocuments && <AssistantDocumentUpload />}
          {assistant.personalAssistant && <MyDocumentsControls />}
        </Suspense>
        <ChatInput {...props} />
      </div>
      <div className="tvq-flex tvq-align-center tvq-mt-4">
        {(assistant.commands?.general.length ?? 0) > 0 && <GeneralCommandBar />}
        {assistant.disclaimer && (
          <div id="disclaimer" className="tvq-text-xs tvq-text-center" style={{ width: '100%' }}>
            <LazyMarkdown options={NO_IMAGES}>{assistant.disclaimer}</LazyMarkdown>
          </div>
        )}
      </div>
      <UploadedDocumentTags documents={assistant.uploadedDocuments} onDelete={deleteDocument} />
    </ChatFooterBlock>
  );
}
