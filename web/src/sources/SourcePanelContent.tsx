import { useIntl } from 'react-intl';
import { useAppSelector } from '../store/hooks';
import { safeFrameAddress } from '../shared/utils/addresses';

/**
 * What a framed source page may do: run its scripts on its own origin, send its forms and open
 * windows of its own, never navigate the application's window.
 */
export const SOURCE_FRAME_SANDBOX =
  'allow-scripts allow-same-origin allow-forms allow-popups allow-popups-to-escape-sandbox';

/** The side-panel view of a source: its page in a sandboxed frame, for http and https addresses only. */
export function SourcePanelContent() {
  const intl = useIntl();
  const texts = useAppSelector((state) => state.commands.currentCommand?.texts);
  const address = safeFrameAddress(texts?.source_url);
  return (
    <div className="lmk-sources__panel-content">
      {address !== null && (
        <iframe
          allow="fullscreen"
          sandbox={SOURCE_FRAME_SANDBOX}
          className="lmk-sources__iframe"
          src={address}
          title={texts?.source_title || intl.formatMessage({ id: 'sources.title' })}
        />
      )}
    </div>
  );
}
