import { useLayoutEffect, useRef, useState } from 'react';
import { useIntl } from 'react-intl';
import { shallowEqual } from 'react-redux';
import {
  Btn,
  type BtnProps,
  Modal,
  ModalBody,
  ModalHeader,
  Popover,
  PopoverButton,
  PopoverContent,
} from '../design-system';
import { usePrefix } from '../design-system/core/prefix';
import { useScreenSize } from '../shared/hooks/useScreenSize';
import { useAppDispatch, useAppSelector } from '../store/hooks';
import { useCurrentAssistant } from '../store/useCurrentAssistant';
import { selectMessageById } from '../store/messageSelectors';
import { CitationCard } from './CitationCard';
import type { Citation } from './sourceRecords';
import { getCitation } from './sourcesOperations';
import { selectSourceEntry } from './sourcesSlice';
import { useOpenSource } from './useOpenSource';

export interface SourcesCitationButtonProps {
  messageId?: string;
  sourceNumber?: string;
  sourcePosition?: string;
}

const LOOK = { hasIconOnly: true, kind: 'secondary', size: 'xs' } as const;

/**
 * What a marker's button reads from the store: its answer's query execution and receiving
 * state, and its citation. One selection, so a stream piece renders no button again.
 */
function useMarker(messageId: string | undefined, sourcePosition: string | undefined) {
  return useAppSelector((state) => {
    const message = messageId === undefined ? undefined : selectMessageById(state, messageId);
    const queryExecutionId = message?.queryExecutionId ?? message?.id;
    const citation =
      sourcePosition === undefined
        ? undefined
        : selectSourceEntry(state, queryExecutionId)?.citations?.[sourcePosition];
    return { queryExecutionId, isTyping: message?.isTyping, citation };
  }, shallowEqual);
}

interface OpenedProps {
  citation?: Citation;
  label: string;
  disabled?: boolean;
  sourcePosition: string;
}

/** The citation of an opened marker, with its open-in-panel action. */
function MarkerCard({ citation }: { citation?: Citation }) {
  const openSource = useOpenSource();
  return (
    <CitationCard
      citation={citation?.disabled ? undefined : citation}
      onOpenPanel={() => openSource({ name: citation?.name, url: citation?.url })}
    />
  );
}

/** The pop-over of a marker once opened the first time: it mounts open, its button keeping the focus. */
function MarkerPopover({ citation, label, disabled, sourcePosition }: OpenedProps) {
  const button = useRef<HTMLButtonElement>(null);
  useLayoutEffect(() => {
    button.current?.focus();
    button.current?.click();
  }, []);
  return (
    <Popover as="span">
      <PopoverButton
        ref={button}
        {...LOOK}
        aria-label={label}
        className="tvq-mr-2 tvq-ml-2 lmk-sources__citation-btn"
        disabled={disabled}
      >
        {sourcePosition}
      </PopoverButton>
      <PopoverContent align="top-left">
        <MarkerCard citation={citation} />
      </PopoverContent>
    </Popover>
  );
}

/** The button of a marker not opened yet: as it looks in its pop-over, without the pop-over's machinery. */
function ClosedMarker({ onOpen, ...props }: { onOpen: () => void } & BtnProps) {
  const prefix = usePrefix();
  return (
    <span className={`${prefix}-popover`}>
      <Btn
        {...LOOK}
        {...props}
        className={`${prefix}-popover__btn tvq-mr-2 tvq-ml-2 lmk-sources__citation-btn`}
        onClick={onOpen}
      />
    </span>
  );
}

/**
 * The button of one citation marker: it asks for the citation once and shows it in a pop-over
 * or a window. An answer may hold thousands of markers, so a button takes on its pop-over or
 * window only when it is first opened.
 */
export function SourcesCitationButton({ messageId, sourceNumber, sourcePosition }: SourcesCitationButtonProps) {
  const intl = useIntl();
  const { smallDevice } = useScreenSize();
  const { queryExecutionId, isTyping, citation } = useMarker(messageId, sourcePosition);
  const [opened, setOpened] = useState(false);
  const [windowOpen, setWindowOpen] = useState(false);

  if (sourcePosition === undefined || queryExecutionId === undefined) return null;
  if (citation?.disabled && opened) return null;

  const label = intl.formatMessage({ id: 'messages.sources.number' }, { number: sourcePosition });
  const open = () => {
    setOpened(true);
    if (smallDevice) setWindowOpen(true);
  };
  const loader = opened && (
    <CitationLoader
      queryExecutionId={queryExecutionId}
      sourceNumber={sourceNumber ?? ''}
      sourcePosition={sourcePosition}
    />
  );

  if (smallDevice) {
    return (
      <span>
        {loader}
        <Btn
          {...LOOK}
          aria-label={label}
          className="tvq-mr-2 tvq-ml-2 lmk-sources__modal-btn lmk-sources__citation-btn"
          disabled={isTyping}
          onClick={open}
        >
          {sourcePosition}
        </Btn>
        {opened && (
          <Modal open={windowOpen} onClose={() => setWindowOpen(false)}>
            <ModalHeader
              closeButtonLabel={intl.formatMessage({ id: 'common.closeModal' })}
              title={intl.formatMessage({ id: 'sources.title' })}
              onClose={() => setWindowOpen(false)}
            />
            <ModalBody>
              <MarkerCard citation={citation} />
            </ModalBody>
          </Modal>
        )}
      </span>
    );
  }
  if (!opened) {
    return (
      <ClosedMarker aria-label={label} disabled={isTyping} onOpen={open}>
        {sourcePosition}
      </ClosedMarker>
    );
  }
  return (
    <>
      {loader}
      <MarkerPopover citation={citation} label={label} disabled={isTyping} sourcePosition={sourcePosition} />
    </>
  );
}

/** Asks once for the citation of an opened marker. */
function CitationLoader({
  queryExecutionId,
  sourceNumber,
  sourcePosition,
}: {
  queryExecutionId: string;
  sourceNumber: string;
  sourcePosition: string;
}) {
  const dispatch = useAppDispatch();
  const { llmAppId, organizationId } = useCurrentAssistant();
  const asked = useRef(false);
  useLayoutEffect(() => {
    if (asked.current) return;
    asked.current = true;
    void dispatch(
      getCitation({ llmAppId: llmAppId ?? '', organizationId, queryExecutionId, sourceNumber, sourcePosition }),
    );
  }, [dispatch, llmAppId, organizationId, queryExecutionId, sourceNumber, sourcePosition]);
  return null;
}
