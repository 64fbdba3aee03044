import { ChatFooter as ChatFooterBlock } from '../../design-system';
import { useCurrentAssistant } from '../../assistants/useCurrentAssistant';
import { ChatInput, type ChatInputProps } from './ChatInput';
import { Markdown } from './Markdown';
import { UploadedDocumentTags } from './UploadedDocumentTags';

const NO_IMAGES = { overrides: { img: () => null } };

/** Under the messages: the input row, the disclaimer and the assistant's document tags. */
export function ChatFooter(props: ChatInputProps) {
  const assistant = useCurrentAssistant();
  return (
    <ChatFooterBlock>
      <div className="lmk-main-footer__content">
        <ChatInput {...props} />
      </div>
      <div className="tvq-flex tvq-align-center tvq-mt-4">
        {assistant.disclaimer && (
          <div id="disclaimer" className="tvq-text-xs tvq-text-center" style={{ width: '100%' }}>
            <Markdown options={NO_IMAGES}>{assistant.disclaimer}</Markdown>
          </div>
        )}
      </div>
      <UploadedDocumentTags documents={assistant.uploadedDocuments} />
    </ChatFooterBlock>
  );
}
