import { useRef, type ChangeEvent } from 'react';
import { ArrowUpTrayIcon, DocumentTextIcon, EllipsisVerticalIcon, XMarkIcon } from '@heroicons/react/24/outline';
import { useIntl } from 'react-intl';
import { useRouteInfo } from '../shared/hooks/useRouteInfo';
import { useScreenSize } from '../shared/hooks/useScreenSize';
import { useAppDispatch, useAppSelector } from '../store/hooks';
import { setSidePanel } from '../store/mainSlice';
import { useCurrentAssistant } from '../store/useCurrentAssistant';
import { Btn, FileUploader, OverflowMenu, OverflowMenuItem, Tooltip } from '../design-system';
import { DocumentErrorCode, uploadDocuments } from './documentsOperations';
import { formatCompactBytes, UPLOAD_EXTENSIONS } from '../shared/utils/fileRules';

const ACCEPT = [...UPLOAD_EXTENSIONS];
const CONTROL_CLASSES = 'tvq-self-end tvq-mt-2 tvq-mb-2';

/** The personal assistant's upload button and documents-panel switch in the chat footer. */
export default function MyDocumentsControls() {
  const intl = useIntl();
  const dispatch = useAppDispatch();
  const { smallDevice } = useScreenSize();
  const { conversationId } = useRouteInfo();
  const assistant = useCurrentAssistant();
  const userId = useAppSelector((state) => state.auth.user?.userId);
  const maxDocumentSize = useAppSelector((state) => state.userContext.maxDocumentSize);
  const panelOpened = useAppSelector((state) => state.main.sidePanel.opened);
  const hiddenInput = useRef<HTMLInputElement>(null);
  const text = (id: string) => intl.formatMessage({ id });

  const upload = (event: ChangeEvent<HTMLInputElement>) => {
    const input = event.target;
    const files = Array.from(input.files ?? []);
    // Emptied, so that the same file can be chosen again.
    input.value = '';
    if (files.length === 0) return;
    const size = formatCompactBytes(maxDocumentSize, intl.locale);
    void dispatch(
      uploadDocuments({
        organizationId: assistant.organizationId,
        llmAppId: assistant.llmAppId,
        userId,
        conversationId: conversationId ?? '',
        files,
        maxDocumentSize,
        subtitleError: text('documents.uploadError.subtitle'),
        titleError: text('errors.unexpected.title'),
        options: {
          notifications: {
            pending: { title: text('documents.uploadPending') },
            rejected: {
              [DocumentErrorCode.FORBIDDEN_EXTENSION]: { title: text('documents.forbiddenExtension') },
              [DocumentErrorCode.MAX_DOCUMENTS_SIZE_ERROR]: {
                title: text('documents.maxDocumentsSizeError.title'),
                subtitle: intl.formatMessage({ id: 'documents.maxDocumentsSizeError.subtitle' }, { size }),
              },
              [DocumentErrorCode.UNKNOWN_ERROR]: { title: text('documents.uploadUnknownError') },
            },
          },
        },
      }),
    );
  };

  const openPanel = () => dispatch(setSidePanel({ type: 'documents', opened: true }));
  const closePanel = () => dispatch(setSidePanel({ type: null, opened: false }));

  if (smallDevice) {
    return (
      <>
        <OverflowMenu
          kind="primary"
          size="md"
          className={CONTROL_CLASSES}
          icon={<EllipsisVerticalIcon />}
          tooltipText={text('main.personalAssistantOptions')}
          tooltipAlign="right"
          aria-label={text('main.personalAssistantOptions')}
        >
          <OverflowMenuItem onClick={() => hiddenInput.current?.click()}>{text('documents.upload')}</OverflowMenuItem>
          <OverflowMenuItem onClick={openPanel}>{text('documents.see')}</OverflowMenuItem>
        </OverflowMenu>
        <input ref={hiddenInput} type="file" hidden accept={ACCEPT.join(',')} multiple onChange={upload} />
      </>
    );
  }
  return (
    <>
      <Tooltip text={text('documents.upload')} align="right" className={CONTROL_CLASSES}>
        <FileUploader
          hasIconOnly
          size="md"
          kind="ghost"
          icon={<ArrowUpTrayIcon />}
          buttonLabel={<span className="tvq-visually-hidden">{text('documents.upload')}</span>}
          accept={ACCEPT}
          multiple
          onChange={upload}
        />
      </Tooltip>
      {panelOpened ? (
        <Tooltip text={text('documents.close')} align="right" className={CONTROL_CLASSES}>
          <Btn
            kind="ghost"
            size="md"
            hasIconOnly
            icon={<XMarkIcon />}
            aria-label={text('documents.close')}
            onClick={closePanel}
          />
        </Tooltip>
      ) : (
        <Tooltip text={text('documents.see')} align="right" className={CONTROL_CLASSES}>
          <Btn
            kind="ghost"
            size="md"
            hasIconOnly
            icon={<DocumentTextIcon />}
            aria-label={text('documents.see')}
            onClick={openPanel}
          />
        </Tooltip>
      )}
    </>
  );
}
