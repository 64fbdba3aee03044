import { useAppSelector } from '../store/hooks';
import type { AssistantCommands, AssistantRecord, Command } from '../shared/records/assistantRecord';
import { installedConnectorSelectors } from './commandsSlice';
import { filterActivatedCommands } from './filterActivatedCommands';

/** The commands of the assistant's lists, one list after the other, that `filterActivatedCommands` keeps. */
export function useActivatedCommands(assistant: AssistantRecord, ...lists: (keyof AssistantCommands)[]): Command[] {
  const installed = useAppSelector(installedConnectorSelectors.selectAll);
  return filterActivatedCommands(
    lists.flatMap((list) => assistant.commands?.[list] ?? []),
    installed,
  );
}
