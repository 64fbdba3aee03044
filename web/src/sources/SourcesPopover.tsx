import { DocumentTextIcon } from '@heroicons/react/24/outline';
import { useIntl } from 'react-intl';
import { Popover, PopoverButton, PopoverContent, Tooltip } from '../design-system';
import { useAppSelector } from '../store/hooks';
import { selectInProgress } from '../store/loaderSlice';
import type { Command } from '../shared/records/assistantRecord';
import { LoadingLine } from './LoadingLine';
import { getSources } from './sourcesOperations';
import { selectSourceEntry } from './sourcesSlice';
import { SourcesList } from './SourcesList';

export interface SourcesPopoverProps {
  command?: Command;
  messageId: string;
}

/** The sources button of the last answer's action bar, with the loading line while sources are asked for. */
export function SourcesPopover({ command, messageId }: SourcesPopoverProps) {
  const intl = useIntl();
  const loading = useAppSelector((state) => selectInProgress(state, getSources));
  const count = useAppSelector((state) => selectSourceEntry(state, messageId)?.sources?.length ?? 0);
  return (
    <>
      {loading && <LoadingLine />}
      {count > 0 && (
        <Popover>
          <Tooltip text={intl.formatMessage({ id: 'messages.sources' })}>
            <PopoverButton
              aria-label={intl.formatMessage({ id: 'messages.sources' })}
              hasIconOnly
              icon={<DocumentTextIcon />}
              kind="tertiary"
              size="sm"
            />
          </Tooltip>
          <PopoverContent align="top-right">
            <strong className="tvq-mb-6">{intl.formatMessage({ id: 'sources.title' })}</strong>
            <SourcesList command={command} messageId={messageId} />
          </PopoverContent>
        </Popover>
      )}
    </>
  );
}
