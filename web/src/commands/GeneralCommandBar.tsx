import { Stack } from '../design-system';
import { CommandType } from '../shared/records/commandType';
import { useCurrentAssistant } from '../store/useCurrentAssistant';
import { CreateRecordButton } from './CreateRecordButton';
import { GetRecordsButton } from './GetRecordsButton';
import { useActivatedCommands } from './useActivatedCommands';

/** The buttons of the assistant's general commands, under the chat input. */
export function GeneralCommandBar() {
  const assistant = useCurrentAssistant();
  const commands = useActivatedCommands(assistant, 'general');
  return (
    <Stack orientation="horizontal" gap={2} className="tvq-mr-4">
      {commands.map((command, index) => {
        if (command.type === CommandType.CREATE_RECORD) return <CreateRecordButton key={index} command={command} />;
        if (command.type === CommandType.GET_RECORDS) return <GetRecordsButton key={index} command={command} />;
        return null;
      })}
    </Stack>
  );
}
