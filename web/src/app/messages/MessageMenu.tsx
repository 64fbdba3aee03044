import { EllipsisHorizontalIcon } from '@heroicons/react/24/outline';
import { useState } from 'react';
import { useIntl } from 'react-intl';
import { OverflowMenu } from '../../design-system';
import { CommandType } from '../../shared/records/commandType';
import { useCurrentAssistant } from '../../store/useCurrentAssistant';
import type { Message } from '../../shared/records/historyRecords';
import { CreateRecordMenuItem } from '../../commands/CreateRecordMenuItem';
import { useActivatedCommands } from '../../commands/useActivatedCommands';
import { SeeSourcesMenuItem } from '../../sources/SeeSourcesMenuItem';
import { selectSourceEntry } from '../../sources/sourcesSlice';
import { useAppSelector } from '../../store/hooks';
import { SourcesModal } from '../../sources/SourcesModal';
import { FeedbackMenuItems } from './FeedbackMenuItems';

export interface MessageMenuProps {
  message: Message;
  previousMessageId?: string;
}

/** The options menu of an answer that is not the last: its message and additional commands, when one has an item. */
export function MessageMenu({ message, previousMessageId }: MessageMenuProps) {
  const intl = useIntl();
  const assistant = useCurrentAssistant();
  // Unset until the sources window first opens: it is built then, and kept for its closing.
  const [sourcesOpen, setSourcesOpen] = useState<boolean>();
  const commands = useActivatedCommands(assistant, 'message', 'additionalMessage');
  const hasSources = useAppSelector((state) => (selectSourceEntry(state, message.id)?.sources?.length ?? 0) > 0);
  // A menu whose commands would all draw nothing is not drawn.
  const hasItem = commands.some(
    (command) =>
      command.type === CommandType.FEEDBACK ||
      command.type === CommandType.CREATE_RECORD ||
      (command.type === CommandType.GET_SOURCES && hasSources),
  );
  if (!hasItem) return null;
  const sourcesCommand = commands.find((command) => command.type === CommandType.GET_SOURCES);
  return (
    <>
      <OverflowMenu
        align="bottom-left"
        size="md"
        className="lmk-messages__menu"
        icon={<EllipsisHorizontalIcon />}
        tooltipText={intl.formatMessage({ id: 'messages.options' })}
      >
        {commands.map((command, index) => {
          if (command.type === CommandType.FEEDBACK) return <FeedbackMenuItems key={index} message={message} />;
          if (command.type === CommandType.GET_SOURCES)
            return <SeeSourcesMenuItem key={index} messageId={message.id} onOpen={() => setSourcesOpen(true)} />;
          if (command.type === CommandType.CREATE_RECORD)
            return <CreateRecordMenuItem key={index} command={command} previousMessageId={previousMessageId} />;
          return null;
        })}
      </OverflowMenu>
      {sourcesCommand && sourcesOpen !== undefined && (
        <SourcesModal
          command={sourcesCommand}
          isOpen={sourcesOpen}
          messageId={message.id}
          onClose={() => setSourcesOpen(false)}
        />
      )}
    </>
  );
}
