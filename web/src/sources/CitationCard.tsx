import { BookmarkIcon } from '@heroicons/react/24/outline';
import { FormattedMessage, useIntl } from 'react-intl';
import { Tag } from '../design-system';
import { LoadingLine } from './LoadingLine';
import type { Citation } from './sourceRecords';
import { SourceLink } from './SourceLink';

export interface CitationCardProps {
  citation?: Citation;
  onOpenPanel?: () => void;
}

/** An opened citation: the loading line until it arrives, then its source and page. */
export function CitationCard({ citation, onOpenPanel }: CitationCardProps) {
  const intl = useIntl();
  if (!citation) {
    return (
      <LoadingLine>
        <FormattedMessage id="sources.loading" />
      </LoadingLine>
    );
  }
  const page =
    citation.page !== undefined && citation.page !== ''
      ? intl.formatMessage({ id: 'sources.documentPage' }, { page: citation.page })
      : undefined;
  return (
    <>
      <div className="lmk-sources__item">
        <SourceLink
          displayMode={citation.displayMode}
          title={citation.name ?? citation.url}
          url={citation.url}
          onOpenPanel={onOpenPanel}
        />
      </div>
      <div className="tvq-mt-1 tvq-flex tvq-justify-end">
        {page !== undefined && (
          <Tag size="xs" icon={<BookmarkIcon />} title={page}>
            {page}
          </Tag>
        )}
      </div>
    </>
  );
}
