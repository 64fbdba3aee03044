import { ArrowLeftIcon, InformationCircleIcon } from '@heroicons/react/24/outline';
import { useIntl } from 'react-intl';
import { Btn, ChatPanelBody, ChatPanelHeader, TileSkeleton, Tooltip } from '../design-system';
import { Markdown } from '../shared/markdown/Markdown';
import type { DocumentRecord } from './documentRecord';

export interface DocumentReaderProps {
  document?: DocumentRecord;
  loading: boolean;
  onBack: () => void;
  onClose: () => void;
}

/** The extracted text of one document. */
export function DocumentReader({ document, loading, onBack, onClose }: DocumentReaderProps) {
  const intl = useIntl();
  const text = (id: string) => intl.formatMessage({ id });
  const title = (
    <div className="tvq-flex tvq-align-center">
      <Tooltip text={text('documents.goBack')}>
        <Btn
          kind="ghost"
          size="xs"
          hasIconOnly
          icon={<ArrowLeftIcon />}
          aria-label={text('documents.goBack')}
          onClick={onBack}
        />
      </Tooltip>
      <span className="tvq-ml-6 tvq-text--line-clamp-1 lmk-documents__card__text-content-title" title={document?.name}>
        {document?.name}
      </span>
      <Tooltip text={text('documents.textContentTooltip')} align="left" className="tvq-ml-6 tvq-flex tvq-align-center">
        <InformationCircleIcon width={16} height={16} tabIndex={0} aria-label={text('documents.textContentTooltip')} />
      </Tooltip>
    </div>
  );
  return (
    <>
      <ChatPanelHeader title={title} closeButtonLabel={text('common.closePanel')} onClose={onClose} />
      <ChatPanelBody>
        {loading ? <TileSkeleton /> : document?.data ? <Markdown>{document.data}</Markdown> : null}
      </ChatPanelBody>
    </>
  );
}
