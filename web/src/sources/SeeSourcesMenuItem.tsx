import { DocumentTextIcon } from '@heroicons/react/24/outline';
import { FormattedMessage } from 'react-intl';
import { OverflowMenuItem } from '../design-system';
import { useAppSelector } from '../store/hooks';
import { selectSourceEntry } from './sourcesSlice';

export interface SeeSourcesMenuItemProps {
  messageId: string;
  onOpen: () => void;
}

/** The options-menu entry that opens an answer's sources, when it has any. */
export function SeeSourcesMenuItem({ messageId, onOpen }: SeeSourcesMenuItemProps) {
  const count = useAppSelector((state) => selectSourceEntry(state, messageId)?.sources?.length ?? 0);
  if (count === 0) return null;
  return (
    <OverflowMenuItem onClick={onOpen}>
      <DocumentTextIcon width={20} height={20} />
      <span className="tvq-ml-5">
        <FormattedMessage id="messages.seeSources" />
      </span>
    </OverflowMenuItem>
  );
}
