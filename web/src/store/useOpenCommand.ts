import { useCallback } from 'react';
import { useAppDispatch } from './hooks';
import type { Command } from '../shared/records/assistantRecord';
import { openCommand } from './openCommand';

/** Shows a command in the commands panel of the side panel. */
export function useOpenCommand(): (command: Command) => void {
  const dispatch = useAppDispatch();
  return useCallback((command: Command) => dispatch(openCommand(command)), [dispatch]);
}
