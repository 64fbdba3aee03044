import { escapeHtml, sendHtml, sendJson } from '../http.mjs';
import { REALM } from '../testData.mjs';

// The organisation's own identity provider that the identity server hands a sign-in over to
// (switch "login": "handover"): its pages live on another origin than the identity server's
// (the simulator under the name "localhost"), a form signs the user in there and sends the
// browser back to the identity server's sign-in step, which ends the sign-in.

export const PROVIDER_PREFIX = '/idp/';

/** The provider's origin for a simulator at `baseUrl`: the same server under another host name. */
export const providerOrigin = (baseUrl) => baseUrl.replace('//127.0.0.1:', '//localhost:');

function providerPage(uid) {
  return `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>Identity provider</title></head>
<body><h1>Atelier Sud identity provider</h1>
<form method="post" action="${PROVIDER_PREFIX}sign-in" id="provider-sign-in">
  <input type="hidden" name="uid" value="${escapeHtml(uid)}">
  <button type="submit">Continue</button>
</form>
<script>document.getElementById('provider-sign-in').submit();</script>
</body></html>`;
}

export function createIdentityProviderService({ baseUrl }) {
  const handovers = [];

  function handle({ req, res, url, fields }) {
    if (url.pathname === `${PROVIDER_PREFIX}auth` && req.method === 'GET') {
      const uid = url.searchParams.get('uid') ?? '';
      handovers.push({ uid, host: req.headers.host });
      return sendHtml(res, 200, providerPage(uid));
    }
    if (url.pathname === `${PROVIDER_PREFIX}sign-in` && req.method === 'POST') {
      const uid = String(fields?.uid ?? '');
      if (!/^[\w-]{1,128}$/.test(uid)) return sendJson(res, 400, { message: 'Unknown sign-in' });
      res.writeHead(303, { Location: `${baseUrl}/realms/${REALM}/login-actions/${uid}?handover=signed-in` }).end();
      return undefined;
    }
    return sendJson(res, 404, { message: 'Not found' });
  }

  return {
    name: 'identityProvider',
    prefix: PROVIDER_PREFIX,
    handle,
    /** The hand-overs received, oldest first: the sign-in's id and the host it was asked of. */
    handovers: () => handovers,
  };
}
