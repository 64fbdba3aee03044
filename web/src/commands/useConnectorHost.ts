import { appConfig } from '../config';
import { useAppSelector } from '../store/hooks';
import type { Command } from '../shared/records/assistantRecord';
import { selectActivatedConnector } from './commandsSlice';
import type { InstalledConnector } from './installedConnector';

export interface ConnectorHostValues {
  apiHost?: string;
  apiToken?: string;
  connector: InstalledConnector;
  userEmail?: string;
  userLogin?: string;
}

/**
 * What a host gives its connector component: the connector-call base, the session's access
 * token, the command's installed connector and the user; undefined when that connector is
 * missing or not activated.
 */
export function useConnectorHost(command: Command): ConnectorHostValues | undefined {
  const connector = useAppSelector((state) => selectActivatedConnector(state, command.installedConnectorId));
  const apiToken = useAppSelector((state) => state.auth.tokens?.accessToken);
  const userEmail = useAppSelector((state) => state.auth.user.email);
  const userLogin = useAppSelector((state) => state.auth.user.userLogin);
  if (!connector) return undefined;
  return { apiHost: appConfig.connectSiHost, apiToken, connector, userEmail, userLogin };
}
