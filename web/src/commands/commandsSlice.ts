import { createEntityAdapter, createSlice } from '@reduxjs/toolkit';
import { setCurrentCommand } from '../store/commandActions';
import type { RootState } from '../store/storeTypes';
import type { Command } from '../shared/records/assistantRecord';
import { getInstalledConnectors } from './commandsOperations';
import type { InstalledConnector } from './installedConnector';

const installedConnectorsAdapter = createEntityAdapter<InstalledConnector, string>({
  selectId: (connector) => connector.id,
});

// The command that the commands panel shows, and the organization's installed connectors.
export interface CommandsState {
  currentCommand: Command | null;
  installedConnectors: ReturnType<typeof installedConnectorsAdapter.getInitialState>;
}

const initialState: CommandsState = {
  currentCommand: null,
  installedConnectors: installedConnectorsAdapter.getInitialState(),
};

export const commandsSlice = createSlice({
  name: 'commands',
  initialState,
  reducers: {},
  extraReducers: (builder) => {
    builder
      .addCase(setCurrentCommand, (state, action) => {
        state.currentCommand = action.payload;
      })
      .addCase(getInstalledConnectors.fulfilled, (state, action) => {
        installedConnectorsAdapter.setAll(state.installedConnectors, action.payload);
      });
  },
});

export { setCurrentCommand };

export const installedConnectorSelectors = installedConnectorsAdapter.getSelectors(
  (state: RootState) => state.commands.installedConnectors,
);

/** The installed connector of that id when it is activated, else undefined. */
export function selectActivatedConnector(state: RootState, id: string | undefined): InstalledConnector | undefined {
  if (!id) return undefined;
  const connector = installedConnectorSelectors.selectById(state, id);
  return connector?.isActivated === true ? connector : undefined;
}
