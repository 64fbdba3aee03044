import { checkBearer } from '../bearer.mjs';
import { sendJson } from '../http.mjs';
import { INSTALLED_CONNECTORS, RECORDS } from '../connectorData.mjs';
import { TEST_USER } from '../testData.mjs';

// The connector-call service, "POST /connect-si/v1/call": one action of an installed connector
// (`CREATE_RECORD`, `GET_RECORDS`). Needs a valid bearer, `x-tovra-installed-connector-id`
// naming an active connector and `x-tovra-organization-id` naming its organisation. The
// outside system knows the test user by e-mail and login only.

const CALL = '/connect-si/v1/call';
export const REQUESTOR_NOT_FOUND = { errorCode: 'CONNECTORS_REQUESTOR_NOT_FOUND', message: 'Requestor not found' };

const isStatus = (value) => /^\d{3}$/.test(value ?? '');
const knowsRequester = (request) =>
  request?.userEmail === TEST_USER.email && request?.userLogin === TEST_USER.userLogin;

function sendText(res, status, text) {
  res.writeHead(status, { 'Content-Type': 'application/json; charset=utf-8', 'Cache-Control': 'no-store' });
  res.end(text);
}

export function createConnectorCallService({ switches, identity }) {
  function createRecord(res, request) {
    const mode = switches.get('createRecordAnswer');
    if (isStatus(mode))
      return sendJson(res, Number(mode), Number(mode) < 300 ? { externalId: '42' } : { message: 'Simulated failure' });
    if (mode === 'empty') return sendText(res, 200, '');
    if (mode === 'notJson') return sendText(res, 200, 'Ticket enregistré');
    if (mode === 'noExternalId') return sendJson(res, 200, {});
    if (!knowsRequester(request)) return sendJson(res, 404, REQUESTOR_NOT_FOUND);
    if (typeof request.title !== 'string' && typeof request.description !== 'string')
      return sendJson(res, 400, { message: 'Nothing to record' });
    return sendJson(res, 200, { externalId: '42' });
  }

  function getRecords(res, request) {
    const mode = switches.get('getRecordsAnswer');
    if (isStatus(mode))
      return sendJson(res, Number(mode), Number(mode) < 300 ? RECORDS : { message: 'Simulated failure' });
    if (mode === 'emptyList') return sendJson(res, 200, []);
    if (mode === 'notJson') return sendText(res, 200, '<html>maintenance</html>');
    if (mode === 'notList') return sendJson(res, 200, { records: RECORDS });
    if (mode === 'requesterNotFound' || !knowsRequester(request)) return sendJson(res, 404, REQUESTOR_NOT_FOUND);
    return sendJson(res, 200, RECORDS);
  }

  async function handle({ req, res, url, fields }) {
    if (req.method !== 'POST' || url.pathname !== CALL) return sendJson(res, 404, { message: 'Not found' });
    if (!(await checkBearer(identity, { req, res }))) return;
    const connector = INSTALLED_CONNECTORS.find(
      (candidate) => candidate.id === req.headers['x-tovra-installed-connector-id'],
    );
    if (!connector || !connector.isActivated)
      return sendJson(res, 404, { errorCode: 'CONNECTOR_NOT_FOUND', message: 'Unknown connector' });
    if (req.headers['x-tovra-organization-id'] !== connector.organizationId)
      return sendJson(res, 403, { message: 'Wrong organization' });
    const body = typeof fields === 'object' && fields !== null ? fields : {};
    if (body.action === 'CREATE_RECORD') return createRecord(res, body.request);
    if (body.action === 'GET_RECORDS') {
      if (body.installedConnectorId !== connector.id)
        return sendJson(res, 400, { message: 'Wrong connector in the body' });
      return getRecords(res, body.request);
    }
    return sendJson(res, 400, { message: 'Unknown action' });
  }

  return { name: 'connectorCall', prefix: '/connect-si/', handle };
}
