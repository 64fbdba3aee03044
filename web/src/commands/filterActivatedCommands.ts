import type { Command } from '../shared/records/assistantRecord';
import type { InstalledConnector } from './installedConnector';

/** The commands, in order, that need no connector or whose connector is installed and activated. */
export function filterActivatedCommands(
  commands: readonly Command[] | undefined,
  installed: readonly Pick<InstalledConnector, 'id' | 'isActivated'>[],
): Command[] {
  return (commands ?? []).filter(
    (command) =>
      !command.installedConnectorId ||
      installed.some((connector) => connector.id === command.installedConnectorId && connector.isActivated === true),
  );
}
