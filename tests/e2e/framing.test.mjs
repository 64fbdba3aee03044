// A page of another origin inside the window frames the application's own page, in the real
// program against the platform simulator: the framed copy never runs (no script of its own, no
// native command, no sign-in, the session untouched). The foreign page records the frame's load
// and anything the copy tells it; the checks run once that record is in.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { simEnvScript } from '../../sim/src/env.mjs';
import { isAuthorization, isConversationList } from '../../sim/test/lib/requestLog.mjs';
import { waitFor } from './desktop_app.mjs';
import { simulatorSuite } from './simulator_suite.mjs';

const program = process.env.FRAMING_APP;
const suite = simulatorSuite();

// Its frame loads the application's page; a copy that runs far enough to read "/env.js" says so.
const FOREIGN_PAGE = `<!doctype html><title>Cadre</title><body><script>
  let ran = false;
  addEventListener('message', (event) => {
    if (!event.data || !event.data.applicationRan) return;
    ran = true;
    fetch('/report/application-ran');
  });
  const frame = document.createElement('iframe');
  frame.addEventListener('load', () => fetch('/report/frame-loaded?ran=' + ran));
  frame.src = 'velto://localhost/';
  document.body.appendChild(frame);
</script></body>`;

// Appended to "/env.js": the window's page frames the foreign page once the chat screen is up;
// a copy of the page inside a frame tells its parent as its first act.
const probe = (foreignPage) => `
(function () {
  if (window.top !== window.self) {
    window.parent.postMessage({ applicationRan: true }, '*');
    return;
  }
  var framed = false;
  function frameForeignPage() {
    if (framed || !document.querySelector('textarea')) return;
    framed = true;
    var frame = document.createElement('iframe');
    frame.src = ${JSON.stringify(foreignPage)};
    frame.style.cssText = 'position:fixed;bottom:0;right:0;width:10px;height:10px;border:0';
    document.body.appendChild(frame);
  }
  new MutationObserver(frameForeignPage).observe(document, { childList: true, subtree: true });
})();
`;

test('the application framed by a foreign page inside the window never runs', async () => {
  const reports = [];
  const server = createServer((req, res) => {
    if (req.url.startsWith('/report/')) reports.push(req.url);
    res.writeHead(200, { 'Content-Type': 'text/html' }).end(req.url === '/cadre.html' ? FOREIGN_PAGE : '');
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    suite.file(
      'env.js',
      simEnvScript(suite.sim.baseUrl) + probe(`http://127.0.0.1:${server.address().port}/cadre.html`),
    );
    const app = suite.startApp(program);
    await waitFor(() => suite.requests().some(isConversationList), {
      timeout: 60_000,
      what: 'the conversation list request',
    });
    await waitFor(() => app.log().includes('Successfully completed save_tokens command'), { what: 'saved tokens' });
    const tokens = () => readFileSync(`${app.dataDir}/tokens.json`, 'utf8');
    const tokensBefore = tokens();
    const commandLines = () =>
      app
        .log()
        .split('\n')
        .filter((line) => line.includes('Starting ')).length;
    const commandsBefore = commandLines();
    const authorizationsBefore = suite.requests().filter(isAuthorization).length;

    const report = await waitFor(
      () => reports.find((url) => url.startsWith('/report/frame-loaded') || url === '/report/application-ran'),
      {
        timeout: 60_000,
        what: "the foreign page's record of its frame",
      },
    );
    assert.equal(report, '/report/frame-loaded?ran=false', 'the framed copy ran no script');
    assert.ok(!reports.includes('/report/application-ran'), 'the framed copy ran no script');
    assert.equal(commandLines(), commandsBefore, 'no native command ran');
    assert.equal(suite.requests().filter(isAuthorization).length, authorizationsBefore, 'no sign-in began');
    assert.equal(tokens(), tokensBefore, 'the session is untouched');
  } finally {
    server.closeAllConnections();
    server.close();
  }
});
