import { useIntl } from 'react-intl';
import { Btn } from '../design-system';
import { safeLinkAddress } from '../shared/utils/addresses';
import type { DisplayMode } from './sourceRecords';

export interface SourceLinkProps {
  displayMode?: DisplayMode;
  title?: string;
  url?: string;
  onOpenPanel?: () => void;
}

/** A source's name: an outside link, a button opening the side panel, or plain text. */
export function SourceLink({ displayMode, title, url, onOpenPanel }: SourceLinkProps) {
  const intl = useIntl();
  const address = safeLinkAddress(url);
  if (displayMode === 'link' && address !== null) {
    return (
      <a className="tvq-ellipsis tvq-text-sm tvq-link" href={address} rel="noreferrer" target="_blank" title={title}>
        {title}
      </a>
    );
  }
  if (displayMode === 'panel') {
    return (
      // Named by what it shows first, then by what it does.
      <Btn
        aria-label={[title, intl.formatMessage({ id: 'sources.openPanel' })].filter(Boolean).join(', ')}
        className="tvq-link"
        kind="ghost"
        size="xs"
        onClick={onOpenPanel}
      >
        <div className="tvq-ellipsis tvq-link" title={title}>
          {title}
        </div>
      </Btn>
    );
  }
  return (
    <div className="tvq-ellipsis tvq-text-sm" title={title}>
      {title}
    </div>
  );
}
