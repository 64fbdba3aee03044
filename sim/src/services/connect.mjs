import { checkBearer } from '../bearer.mjs';
import { sendJson } from '../http.mjs';
import { switchedStatus } from '../switches.mjs';
import { INSTALLED_CONNECTORS } from '../connectorData.mjs';
import { findOrganizationById } from '../testData.mjs';

// The connect API: the organisation's installed connectors of a type,
// "GET /connect/v1/installed-connectors/basic?type=ITSM". Needs a valid bearer and a known
// `x-tovra-organization-id`.

const PREFIX = '/connect';
const LIST = `${PREFIX}/v1/installed-connectors/basic`;

export function createConnectService({ switches, identity }) {
  async function handle({ req, res, url }) {
    if (req.method !== 'GET' || url.pathname !== LIST) return sendJson(res, 404, { message: 'Not found' });
    if (!(await checkBearer(identity, { req, res }))) return;
    const organizationId = req.headers['x-tovra-organization-id'];
    if (!findOrganizationById(organizationId)) return sendJson(res, 400, { message: 'Unknown organization' });
    const status = switchedStatus(switches, 'connectorList');
    if (status !== undefined) return sendJson(res, status, { message: 'Simulated failure' });
    const type = url.searchParams.get('type');
    return sendJson(
      res,
      200,
      INSTALLED_CONNECTORS.filter(
        (connector) => connector.organizationId === organizationId && connector.type === type,
      ),
    );
  }

  return { name: 'connect', prefix: `${PREFIX}/`, handle };
}
