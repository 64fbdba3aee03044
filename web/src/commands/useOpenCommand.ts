import { useCallback } from 'react';
import { useAppDispatch } from '../store/hooks';
import { setSidePanel } from '../store/mainSlice';
import type { Command } from '../assistants/assistantRecord';
import { setCurrentCommand } from './commandsSlice';

/** Shows a command in the commands panel of the side panel. */
export function useOpenCommand(): (command: Command) => void {
  const dispatch = useAppDispatch();
  return useCallback(
    (command: Command) => {
      dispatch(setCurrentCommand(command));
      dispatch(setSidePanel({ type: 'commands', opened: true }));
    },
    [dispatch],
  );
}
