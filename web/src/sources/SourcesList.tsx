import { useIntl } from 'react-intl';
import { Tag } from '../design-system';
import { useAppSelector } from '../store/hooks';
import type { Command } from '../shared/records/assistantRecord';
import { selectSourceEntry } from './sourcesSlice';
import { SourceLink } from './SourceLink';
import { useOpenSource } from './useOpenSource';

export interface SourcesListProps {
  command?: Command;
  messageId: string;
  onClose?: () => void;
}

/** An answer's grouped sources, each with its pages. */
export function SourcesList({ command, messageId, onClose }: SourcesListProps) {
  const intl = useIntl();
  const openSource = useOpenSource();
  const sources = useAppSelector((state) => selectSourceEntry(state, messageId)?.sources) ?? [];
  return (
    <ol className="lmk-sources">
      {sources.map((source, index) => (
        <li key={index}>
          <div className="lmk-sources__item">
            <SourceLink
              displayMode={source.displayMode}
              title={source.name}
              url={source.url}
              onOpenPanel={() => {
                openSource(source, command);
                onClose?.();
              }}
            />
            {source.pages.map((page) => (
              <Tag key={page} size="xs">
                {intl.formatMessage({ id: 'sources.documentPage' }, { page })}
              </Tag>
            ))}
          </div>
        </li>
      ))}
    </ol>
  );
}
