import { useLayoutEffect, useRef, type MutableRefObject } from 'react';
import { useLocation } from 'react-router-dom';
import { GlobeAltIcon, StopIcon } from '@heroicons/react/24/outline';
import { FormattedMessage, useIntl } from 'react-intl';
import { Btn, InputWithBtn, Tooltip } from '../../design-system';
import { useFocusInput } from '../../shared/hooks/useFocusInput';
import { useCurrentAssistant } from '../../store/useCurrentAssistant';
import { pressedLook } from './pressedLook';

export interface ChatInputProps {
  enableStopStream?: boolean;
  isDisabled?: boolean;
  messageId?: string;
  requestId?: string;
  webSearchEnabled: boolean;
  setWebSearchEnabled: (value: boolean) => void;
  send: (query: string) => void;
  stopStream: (requestId: string | undefined, messageId: string) => void;
  /** The text the input starts with. */
  initialDraft?: string;
  /** Set to a reader of the text in the input. */
  draftReader?: MutableRefObject<() => string>;
}

/** The stop button, the question field with its send button and the web-search switch. */
export function ChatInput({
  enableStopStream,
  isDisabled,
  messageId,
  requestId,
  webSearchEnabled,
  setWebSearchEnabled,
  send,
  stopStream,
  initialDraft,
  draftReader,
}: ChatInputProps) {
  const intl = useIntl();
  const { webSearch } = useCurrentAssistant();
  const input = useRef<HTMLTextAreaElement>(null);
  const { pathname } = useLocation();
  const focus = () => input.current?.focus();
  // Focused in the same frame that first shows it, not in a later task.
  useLayoutEffect(focus, [pathname]);
  useFocusInput(focus);
  if (draftReader) draftReader.current = () => input.current?.value ?? '';
  // The stop button goes once the answer ends or stops; the focus it had goes to the field.
  const stopButton = useRef<HTMLButtonElement>(null);
  useLayoutEffect(() => {
    if (!enableStopStream) return undefined;
    const button = stopButton.current;
    return () => {
      const active = document.activeElement;
      if (!active || active === document.body || active === button) queueMicrotask(focus);
    };
  }, [enableStopStream]);

  return (
    <>
      {enableStopStream && (
        <Btn
          ref={stopButton}
          kind="tertiary"
          size="sm"
          className="lmk-main-footer__stop-btn"
          icon={<StopIcon />}
          onClick={() => messageId !== undefined && stopStream(requestId, messageId)}
        >
          <FormattedMessage id="main.stopStream" />
        </Btn>
      )}
      <InputWithBtn
        ref={input}
        label={intl.formatMessage({ id: 'main.inputLabel' })}
        placeholder={intl.formatMessage({ id: 'main.inputPlaceholder' })}
        submitLabel={intl.formatMessage({ id: 'main.sendLabel' })}
        disabled={isDisabled}
        onSubmit={send}
        initialText={initialDraft}
      >
        {webSearch?.enabled && webSearch.displaySearchButton && (
          <Tooltip
            align="left"
            className="tvq-self-end tvq-mt-2 tvq-mb-2"
            text={intl.formatMessage({ id: webSearchEnabled ? 'main.disableWebSearch' : 'main.enableWebSearch' })}
          >
            <Btn
              size="md"
              hasIconOnly
              icon={<GlobeAltIcon />}
              {...pressedLook(webSearchEnabled, 'ghost')}
              onClick={() => setWebSearchEnabled(!webSearchEnabled)}
            />
          </Tooltip>
        )}
      </InputWithBtn>
    </>
  );
}
