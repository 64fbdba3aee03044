import type { ThunkDispatch, UnknownAction } from '@reduxjs/toolkit';
import type { Command } from '../shared/records/assistantRecord';
import { setSidePanel } from './mainSlice';
import { setCurrentCommand } from './commandActions';

/** Shows a command in the commands panel of the side panel. */
export const openCommand = (command: Command) => (dispatch: ThunkDispatch<unknown, unknown, UnknownAction>) => {
  dispatch(setCurrentCommand(command));
  dispatch(setSidePanel({ type: 'commands', opened: true }));
};
