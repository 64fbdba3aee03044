import { DocumentPlusIcon } from '@heroicons/react/24/outline';
import { useIntl } from 'react-intl';
import { OverflowMenuItem } from '../design-system';
import { useAppSelector } from '../store/hooks';
import type { Command } from '../shared/records/assistantRecord';
import { selectMessageById } from '../store/messageSelectors';
import { commandLabel } from './commandLabel';
import { useOpenCommand } from '../store/useOpenCommand';

export interface CreateRecordMenuItemProps {
  command: Command;
  /** The message before the answer: the user's question. */
  previousMessageId?: string;
}

/** The menu entry that opens record creation with the user's question as description. */
export function CreateRecordMenuItem({ command, previousMessageId }: CreateRecordMenuItemProps) {
  const intl = useIntl();
  const openCommand = useOpenCommand();
  const question = useAppSelector((state) =>
    previousMessageId === undefined ? undefined : selectMessageById(state, previousMessageId)?.text,
  );
  const open = () =>
    openCommand({ ...command, defaultValues: { description: typeof question === 'string' ? question : '' } });
  return (
    <OverflowMenuItem onClick={open}>
      <DocumentPlusIcon width={20} height={20} />
      <span className="tvq-ml-5">{commandLabel(intl, command, 'commands.createRecord.buttonLabel')}</span>
    </OverflowMenuItem>
  );
}
