import { createAppThunk } from '../store/createAppThunk';
import { connectApiOf } from '../store/appServices';
import { buildContextHeaders } from '../http/contextHeaders';
import { toInstalledConnector, type InstalledConnector } from './installedConnector';

export interface GetInstalledConnectorsArgs {
  organizationId: string;
}

/** The organization's installed connectors of type ITSM; an answer that is not a list is a failure. */
export const getInstalledConnectors = createAppThunk<
  InstalledConnector[],
  GetInstalledConnectorsArgs,
  { rejectValue: unknown }
>('commands/getInstalledConnectors', async ({ organizationId }, { extra, rejectWithValue }) => {
  try {
    const { status, data } = await connectApiOf(extra).get('/v1/installed-connectors/basic?type=ITSM', {
      headers: buildContextHeaders({ organizationId }),
    });
    if (!Array.isArray(data)) return rejectWithValue({ statusCode: status, details: data });
    return data
      .map(toInstalledConnector)
      .filter((connector): connector is InstalledConnector => connector !== undefined);
  } catch (error) {
    return rejectWithValue(error);
  }
});
