import { useState } from 'react';
import { useIntl } from 'react-intl';
import { Btn, type BtnProps, Modal, ModalBody, ModalHeader, Popover, PopoverButton, PopoverContent } from '../design-system';
import { useScreenSize } from '../app/hooks/useScreenSize';
import { useAppDispatch, useAppSelector } from '../app/store/hooks';
import { useCurrentAssistant } from '../assistants/useCurrentAssistant';
import { selectMessageById } from '../chat/historySlice';
import { CitationCard } from './CitationCard';
import { getCitation } from './sourcesOperations';
import { selectSourceEntry } from './sourcesSlice';
import { useOpenSource } from './useOpenSource';

export interface SourcesCitationButtonProps {
  messageId?: string;
  sourceNumber?: string;
  sourcePosition?: string;
}

/**
 * The marker's button, disabled while its answer is received. It reads that flag itself, so
 * the end of an answer renders its buttons again, not their pop-overs.
 */
function CitationBtn({
  Button,
  messageId,
  ...props
}: { Button: typeof Btn | typeof PopoverButton; messageId?: string } & BtnProps) {
  const isTyping = useAppSelector((state) => (messageId === undefined ? undefined : selectMessageById(state, messageId)?.isTyping));
  return <Button {...props} disabled={isTyping} />;
}

/** The button of one citation marker: it asks for the citation once and shows it in a pop-over or a window. */
export function SourcesCitationButton({ messageId, sourceNumber, sourcePosition }: SourcesCitationButtonProps) {
  const intl = useIntl();
  const dispatch = useAppDispatch();
  const { smallDevice } = useScreenSize();
  const { llmAppId, organizationId } = useCurrentAssistant();
  const openSource = useOpenSource();
  // Not the record itself, which changes with every piece of a stream.
  const queryExecutionId = useAppSelector((state) => {
    const message = messageId === undefined ? undefined : selectMessageById(state, messageId);
    return message?.queryExecutionId ?? message?.id;
  });
  const citation = useAppSelector((state) =>
    sourcePosition === undefined ? undefined : selectSourceEntry(state, queryExecutionId)?.citations?.[sourcePosition],
  );
  const [requested, setRequested] = useState(false);
  const [windowOpen, setWindowOpen] = useState(false);

  if (sourcePosition === undefined || queryExecutionId === undefined) return null;
  if (citation?.disabled && requested) return null;

  const load = () => {
    if (requested) return;
    setRequested(true);
    void dispatch(getCitation({ llmAppId: llmAppId ?? '', organizationId, queryExecutionId, sourceNumber: sourceNumber ?? '', sourcePosition }));
  };
  const openPanel = () => openSource({ name: citation?.name, url: citation?.url });
  const label = intl.formatMessage({ id: 'messages.sources.number' }, { number: sourcePosition });
  const card = <CitationCard citation={citation?.disabled ? undefined : citation} onOpenPanel={openPanel} />;

  if (smallDevice) {
    return (
      <span>
        <CitationBtn
          Button={Btn}
          messageId={messageId}
          aria-label={label}
          className="tvq-mr-2 tvq-ml-2 lmk-sources__modal-btn lmk-sources__citation-btn"
          hasIconOnly
          kind="secondary"
          size="xs"
          onClick={() => {
            load();
            setWindowOpen(true);
          }}
        >
          {sourcePosition}
        </CitationBtn>
        <Modal open={windowOpen} onClose={() => setWindowOpen(false)}>
          <ModalHeader
            closeButtonLabel={intl.formatMessage({ id: 'common.closeModal' })}
            title={intl.formatMessage({ id: 'sources.title' })}
            onClose={() => setWindowOpen(false)}
          />
          <ModalBody>{card}</ModalBody>
        </Modal>
      </span>
    );
  }
  return (
    <Popover as="span">
      <CitationBtn
        Button={PopoverButton}
        messageId={messageId}
        aria-label={label}
        className="tvq-mr-2 tvq-ml-2 lmk-sources__citation-btn"
        hasIconOnly
        kind="secondary"
        size="xs"
        onClick={load}
      >
        {sourcePosition}
      </CitationBtn>
      <PopoverContent align="top-left">{card}</PopoverContent>
    </Popover>
  );
}
