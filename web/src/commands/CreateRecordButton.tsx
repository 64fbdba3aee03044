import { DocumentPlusIcon } from '@heroicons/react/24/outline';
import { useIntl } from 'react-intl';
import { Btn, Tooltip } from '../design-system';
import type { Command } from '../shared/records/assistantRecord';
import { commandLabel, withoutTexts } from './commandLabel';
import { useOpenCommand } from '../store/useOpenCommand';

/** The footer button of a record-creation command; the panel then shows the catalogue's texts. */
export function CreateRecordButton({ command }: { command: Command }) {
  const intl = useIntl();
  const openCommand = useOpenCommand();
  return (
    <Tooltip text={commandLabel(intl, command, 'commands.createRecord.buttonLabel')} align="right">
      <Btn
        kind="ghost"
        size="sm"
        hasIconOnly
        icon={<DocumentPlusIcon />}
        onClick={() => openCommand(withoutTexts(command))}
      />
    </Tooltip>
  );
}
