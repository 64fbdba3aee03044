import { DocumentIcon } from '@heroicons/react/24/outline';
import { useIntl } from 'react-intl';
import { Stack, Tag, Tile, Title } from '../design-system';
import { fileTypeLabelOf, isFinalStatus, type DocumentRecord } from './documentRecord';
import { DocumentOptionsMenu } from './DocumentOptionsMenu';
import { DocumentStatusTag } from './DocumentStatusTag';

export interface DocumentCardProps {
  document: DocumentRecord;
  onRead: (documentId: string) => void;
}

export function DocumentCard({ document, onRead }: DocumentCardProps) {
  const intl = useIntl();
  const expiry = document.status === 'CREATED' && document.expiredAt ? new Date(document.expiredAt) : undefined;
  return (
    <Tile className="lmk-documents__card" data-document-id={document.id}>
      <div className="tvq-flex tvq-space-between tvq-align-center tvq-mb-4">
        <Title
          level={3}
          className="lmk-documents__card__title tvq-flex tvq-flex-row tvq-align-center tvq-text--line-clamp-1 tvq-text-base tvq-mt-0 tvq-mb-0"
        >
          <DocumentIcon className="lmk-documents__card__icon" width={16} height={16} aria-hidden="true" />
          <span className="tvq-ml-10" title={document.name}>
            {document.name}
          </span>
        </Title>
        {isFinalStatus(document.status) && <DocumentOptionsMenu document={document} onRead={onRead} />}
      </div>
      <Stack orientation="horizontal" gap={2} className="tvq-text-xs tvq-mb-2 tvq-align-center">
        {document.type && (
          <Tag color="gray" size="xs">
            {fileTypeLabelOf(document.type)}
          </Tag>
        )}
        <span className="tvq-text-on-surface-variant">
          {intl.formatNumber(document.size ?? 0, {
            style: 'unit',
            unit: 'byte',
            notation: 'compact',
            unitDisplay: 'narrow',
          })}
        </span>
      </Stack>
      {expiry && !Number.isNaN(expiry.getTime()) && (
        <div className="tvq-ml-5 tvq-text-xs tvq-mb-2 tvq-text-on-surface-variant">
          {intl.formatMessage(
            { id: 'documents.expireAt' },
            { date: intl.formatDate(expiry, { dateStyle: 'short', timeStyle: 'short' }) },
          )}
        </div>
      )}
      <div>
        <DocumentStatusTag document={document} />
        {!document.enabled && (
          <Tag color="red" size="sm">
            {intl.formatMessage({ id: 'documents.disabled' })}
          </Tag>
        )}
      </div>
    </Tile>
  );
}
