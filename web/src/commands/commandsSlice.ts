import { createSlice, type PayloadAction } from '@reduxjs/toolkit';
import type { Command } from '../assistants/assistantRecord';

// The command that the commands panel shows; the panel and the connectors join it later.
export interface CommandsState {
  currentCommand: Command | null;
}

const initialState: CommandsState = { currentCommand: null };

export const commandsSlice = createSlice({
  name: 'commands',
  initialState,
  reducers: {
    setCurrentCommand: (state, action: PayloadAction<Command | null>) => {
      state.currentCommand = action.payload;
    },
  },
});

export const { setCurrentCommand } = commandsSlice.actions;
