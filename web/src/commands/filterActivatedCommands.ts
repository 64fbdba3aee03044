import type { Command } from '../assistants/assistantRecord';

export interface InstalledConnector {
  id?: string;
  isActivated?: boolean;
}

/** The commands, in order, that need no connector or whose connector is installed and activated. */
export function filterActivatedCommands(commands: readonly Command[] | undefined, installed: readonly InstalledConnector[]): Command[] {
  return (commands ?? []).filter(
    (command) =>
      !command.installedConnectorId ||
      installed.some((connector) => connector.id === command.installedConnectorId && connector.isActivated === true),
  );
}
