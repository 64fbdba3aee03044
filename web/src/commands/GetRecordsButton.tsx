import { ClipboardDocumentListIcon } from '@heroicons/react/24/outline';
import { useIntl } from 'react-intl';
import { Btn, Tooltip } from '../design-system';
import type { Command } from '../shared/records/assistantRecord';
import { commandLabel, withoutTexts } from './commandLabel';
import { useOpenCommand } from '../store/useOpenCommand';

/** The footer button of a records command. */
export function GetRecordsButton({ command }: { command: Command }) {
  const intl = useIntl();
  const openCommand = useOpenCommand();
  return (
    <Tooltip text={commandLabel(intl, command, 'commands.getRecords.buttonLabel')} align="top">
      <Btn
        kind="ghost"
        size="sm"
        hasIconOnly
        icon={<ClipboardDocumentListIcon />}
        onClick={() => openCommand(withoutTexts(command))}
      />
    </Tooltip>
  );
}
