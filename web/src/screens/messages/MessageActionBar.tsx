import { EllipsisVerticalIcon } from '@heroicons/react/24/outline';
import { useIntl } from 'react-intl';
import { CopyButton, OverflowMenu } from '../../design-system';
import { CommandType } from '../../app/enums';
import { useCurrentAssistant } from '../../assistants/useCurrentAssistant';
import type { Message } from '../../chat/historyRecords';
import { SourcesPopover } from '../../sources/SourcesPopover';
import { FeedbackButtons } from './FeedbackButtons';
import { activatedCommands } from './messageCommands';

export interface MessageActionBarProps {
  message: Message;
  previousMessageId?: string;
}

/** The actions under the last complete answer: copy, its message commands, the options menu. */
export function MessageActionBar({ message }: MessageActionBarProps) {
  const intl = useIntl();
  const assistant = useCurrentAssistant();
  const copy = () => {
    void navigator.clipboard?.writeText(typeof message.text === 'string' ? message.text : '').catch(() => undefined);
  };
  return (
    <>
      <CopyButton
        kind="tertiary"
        size="sm"
        iconDescription={intl.formatMessage({ id: 'commands.copy' })}
        copyText={intl.formatMessage({ id: 'commands.copySuccess' })}
        onClick={copy}
      />
      {activatedCommands(assistant, 'message').map((command, index) => {
        if (command.type === CommandType.GET_SOURCES) return <SourcesPopover key={index} command={command} messageId={message.id} />;
        if (command.type === CommandType.FEEDBACK) return <FeedbackButtons key={index} message={message} />;
        return null;
      })}
      {(assistant.commands?.additionalMessage.length ?? 0) > 0 && (
        <OverflowMenu
          kind="tertiary"
          size="sm"
          icon={<EllipsisVerticalIcon />}
          tooltipText={intl.formatMessage({ id: 'messages.options' })}
        />
      )}
    </>
  );
}
