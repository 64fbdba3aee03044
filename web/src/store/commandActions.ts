import { createAction } from '@reduxjs/toolkit';
import type { Command } from '../shared/records/assistantRecord';

/** Shows that command in the commands panel, or none. */
export const setCurrentCommand = createAction<Command | null>('commands/setCurrentCommand');
