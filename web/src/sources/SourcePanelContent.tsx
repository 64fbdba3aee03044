import { useAppSelector } from '../app/store/hooks';
import { safeFrameAddress } from '../app/utils/addresses';

/** The side-panel view of a source: its page in a frame, for http and https addresses only. */
export function SourcePanelContent() {
  const texts = useAppSelector((state) => state.commands.currentCommand?.texts);
  const address = safeFrameAddress(texts?.source_url);
  return (
    <div className="lmk-sources__panel-content">
      {address !== null && <iframe allow="fullscreen" className="lmk-sources__iframe" src={address} title={texts?.source_title} />}
    </div>
  );
}
