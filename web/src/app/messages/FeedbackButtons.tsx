import { HandThumbDownIcon, HandThumbUpIcon } from '@heroicons/react/24/outline';
import { useEffect, useRef, useState } from 'react';
import { useIntl } from 'react-intl';
import { Btn, LoadingText, Tooltip } from '../../design-system';
import type { Message } from '../../shared/records/historyRecords';
import { pressedLook } from './pressedLook';
import { useFeedback } from './useFeedback';

const BUTTONS = [
  { value: -1, textId: 'messages.thumbDown', Icon: HandThumbDownIcon },
  { value: 1, textId: 'messages.thumbUp', Icon: HandThumbUpIcon },
];

/** The thumbs of the last answer: the given rating shows alone and pressed, a click on it withdraws it. */
export function FeedbackButtons({ message }: { message: Message }) {
  const intl = useIntl();
  const { send, loading } = useFeedback(message);
  const buttons = useRef(new Map<number, HTMLButtonElement>());
  // The thumb clicked last: it gives way to the loading line, and takes the focus back after it.
  const [clicked, setClicked] = useState<number | null>(null);
  useEffect(() => {
    if (loading || clicked === null) return;
    setClicked(null);
    const lost = !document.activeElement || document.activeElement === document.body;
    const shown = buttons.current.get(clicked) ?? [...buttons.current.values()][0];
    if (lost) shown?.focus();
  }, [loading, clicked]);
  if (loading) return <LoadingText loadingText="" />;
  const current = message.feedback ?? 0;
  return (
    <>
      {BUTTONS.filter(({ value }) => current === 0 || current === value).map(({ value, textId, Icon }) => {
        const pressed = current === value;
        return (
          <Tooltip key={value} text={intl.formatMessage({ id: textId })}>
            <Btn
              ref={(button: HTMLButtonElement | null) => {
                if (button) buttons.current.set(value, button);
                else buttons.current.delete(value);
              }}
              size="sm"
              hasIconOnly
              icon={<Icon />}
              {...pressedLook(pressed, 'tertiary')}
              onClick={() => {
                setClicked(value);
                send(pressed ? 0 : value);
              }}
            />
          </Tooltip>
        );
      })}
    </>
  );
}
