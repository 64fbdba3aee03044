import { EllipsisVerticalIcon } from '@heroicons/react/24/outline';
import { useIntl } from 'react-intl';
import { CopyButton, OverflowMenu } from '../../design-system';
import { CommandType } from '../../shared/records/commandType';
import { useCurrentAssistant } from '../../store/useCurrentAssistant';
import type { Message } from '../../shared/records/historyRecords';
import { CreateRecordMenuItem } from '../../commands/CreateRecordMenuItem';
import { useActivatedCommands } from '../../commands/useActivatedCommands';
import { SourcesPopover } from '../../sources/SourcesPopover';
import { FeedbackButtons } from './FeedbackButtons';

export interface MessageActionBarProps {
  message: Message;
  previousMessageId?: string;
}

/** The actions under the last complete answer: copy, its message commands, the options menu. */
export function MessageActionBar({ message, previousMessageId }: MessageActionBarProps) {
  const intl = useIntl();
  const assistant = useCurrentAssistant();
  const messageCommands = useActivatedCommands(assistant, 'message');
  const additionalCommands = useActivatedCommands(assistant, 'additionalMessage');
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
      {messageCommands.map((command, index) => {
        if (command.type === CommandType.GET_SOURCES)
          return <SourcesPopover key={index} command={command} messageId={message.id} />;
        if (command.type === CommandType.FEEDBACK) return <FeedbackButtons key={index} message={message} />;
        return null;
      })}
      {(assistant.commands?.additionalMessage.length ?? 0) > 0 && (
        <OverflowMenu
          kind="tertiary"
          size="sm"
          icon={<EllipsisVerticalIcon />}
          tooltipText={intl.formatMessage({ id: 'messages.options' })}
        >
          {additionalCommands.map((command, index) =>
            command.type === CommandType.CREATE_RECORD ? (
              <CreateRecordMenuItem key={index} command={command} previousMessageId={previousMessageId} />
            ) : null,
          )}
        </OverflowMenu>
      )}
    </>
  );
}
