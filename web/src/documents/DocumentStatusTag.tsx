import { InformationCircleIcon } from '@heroicons/react/24/outline';
import { useIntl } from 'react-intl';
import { Popover, PopoverButton, PopoverContent, Tag } from '../design-system';
import { processingErrorMessageOf, statusEntryOf, type DocumentRecord } from './documentRecord';

/** The status of a document as a coloured tag; a known processing error opens its details. */
export function DocumentStatusTag({ document }: { document: DocumentRecord }) {
  const intl = useIntl();
  const { status } = document;
  if (!status) return null;
  const errorMessage = status === 'ERROR' ? processingErrorMessageOf(document.error?.errorCode) : undefined;
  if (errorMessage) {
    return (
      <Tag color="red" size="sm" className="tvq-pr-1">
        {intl.formatMessage({ id: 'documents.error' })}
        <Popover>
          <PopoverButton
            className="tvq-tag__close-btn tvq-ml-1"
            hasIconOnly
            kind="ghost"
            size="xs"
            title={intl.formatMessage({ id: 'documents.error.see' })}
            aria-label={intl.formatMessage({ id: 'documents.error.see' })}
            icon={<InformationCircleIcon />}
          />
          <PopoverContent>
            <strong>{intl.formatMessage({ id: 'documents.error.title' })}</strong>
            <p>{intl.formatMessage({ id: errorMessage })}</p>
          </PopoverContent>
        </Popover>
      </Tag>
    );
  }
  const entry = statusEntryOf(status);
  const label = entry.color === 'gray' ? status : intl.formatMessage({ id: entry.label });
  return (
    <Tag color={entry.color} size="sm">
      {label}
    </Tag>
  );
}
