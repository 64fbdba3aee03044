// Prints the median round trip of get_app_data through the page bridge of the real program.
//   node bench/bridge_roundtrip.mjs <program>
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { startApp, waitFor } from '../tests/e2e/desktop_app.mjs';

const [program] = process.argv.slice(2);
let result;
const server = createServer((req, res) => {
  let body = '';
  req.on('data', (chunk) => (body += chunk));
  req.on('end', () => {
    result = JSON.parse(body);
    res.writeHead(204, { 'Access-Control-Allow-Origin': '*' }).end();
  });
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const files = mkdtempSync(join(tmpdir(), 'velto-roundtrip-'));
const envJs = join(files, 'env.js');
writeFileSync(envJs, `window.collector = 'http://127.0.0.1:${server.address().port}';\n`);
const app = startApp(program, { env: { TOVRA_TEST_ENV_JS: envJs } });
try {
  await waitFor(() => result, { timeout: 60_000, what: 'the round-trip report' });
  console.log(
    `get_app_data through the bridge, ${result.runs} calls: median ${result.median.toFixed(2)} ms, p90 ${result.p90.toFixed(2)} ms`,
  );
} finally {
  await app.stop();
  server.close();
  rmSync(files, { recursive: true, force: true });
}
