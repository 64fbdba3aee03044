#!/usr/bin/env node
// Runs the simulator until interrupted: node sim/src/cli.mjs [--port N] [--host ADDRESS]
import { parseArgs } from 'node:util';
import { startSim } from './server.mjs';

const { values } = parseArgs({
  options: {
    port: { type: 'string', default: '0' },
    host: { type: 'string', default: '127.0.0.1' },
  },
});

const port = Number(values.port);
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`sim: invalid port "${values.port}"`);
  process.exit(2);
}
if (!['127.0.0.1', 'localhost', '::1'].includes(values.host)) {
  console.error(`sim: host must be a loopback address, not "${values.host}"`);
  process.exit(2);
}

const sim = await startSim({ port, host: values.host }).catch((error) => {
  console.error(`sim: cannot listen on ${values.host} port ${port}: ${error.code ?? error.message}`);
  process.exit(1);
});
console.log(sim.baseUrl);

for (const signal of ['SIGINT', 'SIGTERM']) {
  process.once(signal, () => sim.stop().then(() => process.exit(0)));
}
