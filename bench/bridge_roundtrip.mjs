// Prints the median round trip of get_app_data through the page bridge of the real program.
//   node bench/bridge_roundtrip.mjs <program> <collector port>
import { createServer } from 'node:http';
import { startApp, waitFor } from '../tests/e2e/desktop_app.mjs';

const [program, port] = process.argv.slice(2);
let result;
const server = createServer((req, res) => {
  let body = '';
  req.on('data', (chunk) => (body += chunk));
  req.on('end', () => {
    result = JSON.parse(body);
    res.writeHead(204, { 'Access-Control-Allow-Origin': '*' }).end();
  });
});
await new Promise((resolve) => server.listen(Number(port), '127.0.0.1', resolve));
const app = startApp(program);
try {
  await waitFor(() => result, { timeout: 60_000, what: 'the round-trip report' });
  console.log(`get_app_data through the bridge, ${result.runs} calls: median ${result.median.toFixed(2)} ms, p90 ${result.p90.toFixed(2)} ms`);
} finally {
  await app.stop();
  server.close();
}
