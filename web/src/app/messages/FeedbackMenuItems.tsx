import { HandThumbDownIcon, HandThumbUpIcon, TrashIcon } from '@heroicons/react/24/outline';
import { FormattedMessage } from 'react-intl';
import { OverflowMenuItem } from '../../design-system';
import type { Message } from '../../shared/records/historyRecords';
import { useFeedback } from './useFeedback';

/** The rating items of an answer's options menu. */
export function FeedbackMenuItems({ message }: { message: Message }) {
  const { send } = useFeedback(message);
  if (message.feedback) {
    return (
      <OverflowMenuItem danger onClick={() => send(0)}>
        <TrashIcon width={20} height={20} />
        <span className="tvq-ml-5">
          <FormattedMessage id="messages.removeFeedback" />
        </span>
      </OverflowMenuItem>
    );
  }
  return (
    <>
      <OverflowMenuItem onClick={() => send(-1)}>
        <HandThumbDownIcon width={20} height={20} />
        <span className="tvq-ml-5">
          <FormattedMessage id="messages.thumbDown" />
        </span>
      </OverflowMenuItem>
      <OverflowMenuItem onClick={() => send(1)}>
        <HandThumbUpIcon width={20} height={20} />
        <span className="tvq-ml-5">
          <FormattedMessage id="messages.thumbUp" />
        </span>
      </OverflowMenuItem>
    </>
  );
}
