import { EllipsisHorizontalIcon } from '@heroicons/react/24/outline';
import { useIntl } from 'react-intl';
import { OverflowMenu } from '../../design-system';
import { CommandType } from '../../app/enums';
import { useCurrentAssistant } from '../../assistants/useCurrentAssistant';
import type { Message } from '../../chat/historyRecords';
import { FeedbackMenuItems } from './FeedbackMenuItems';
import { activatedCommands } from './messageCommands';

export interface MessageMenuProps {
  message: Message;
  previousMessageId?: string;
}

/** The options menu of an answer that is not the last: its message and additional commands. */
export function MessageMenu({ message }: MessageMenuProps) {
  const intl = useIntl();
  const assistant = useCurrentAssistant();
  const commands = [...activatedCommands(assistant, 'message'), ...activatedCommands(assistant, 'additionalMessage')];
  if (commands.length === 0) return null;
  return (
    <OverflowMenu
      align="bottom-left"
      size="md"
      className="lmk-messages__menu"
      icon={<EllipsisHorizontalIcon />}
      tooltipText={intl.formatMessage({ id: 'messages.options' })}
    >
      {commands.map((command, index) =>
        command.type === CommandType.FEEDBACK ? <FeedbackMenuItems key={index} message={message} /> : null,
      )}
    </OverflowMenu>
  );
}
