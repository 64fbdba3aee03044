import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer } from 'node:net';
import { once } from 'node:events';
import { test } from 'node:test';

const CLI = new URL('../src/cli.mjs', import.meta.url).pathname;

test('the command prints its base address, serves and stops on SIGTERM', async () => {
  const child = spawn(process.execPath, [CLI, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  try {
    const [chunk] = await once(child.stdout, 'data');
    const baseUrl = chunk.toString().trim();
    assert.match(baseUrl, /^http:\/\/127\.0\.0\.1:\d+$/);
    const env = await (await fetch(`${baseUrl}/__sim/env.js`)).text();
    assert.match(env, new RegExp(`"AUTHORIZATION_URL": "${baseUrl}"`));
    assert.match(env, /"APP_ENV": "local"/);
  } finally {
    child.kill('SIGTERM');
  }
  const [code] = await once(child, 'exit');
  assert.equal(code, 0);
});

test('the command refuses an address off the loopback', async () => {
  const child = spawn(process.execPath, [CLI, '--host', '0.0.0.0'], { stdio: ['ignore', 'ignore', 'pipe'] });
  const [code] = await once(child, 'exit');
  assert.equal(code, 2);
});

test('the command says in one line that its port is taken, and ends with 1', async () => {
  const holder = createServer().listen(0, '127.0.0.1');
  await once(holder, 'listening');
  const { port } = holder.address();
  try {
    const child = spawn(process.execPath, [CLI, '--port', String(port)], { stdio: ['ignore', 'pipe', 'pipe'] });
    let stderr = '';
    child.stderr.on('data', (chunk) => (stderr += chunk));
    const [code] = await once(child, 'exit');
    assert.equal(code, 1);
    assert.equal(stderr, `sim: cannot listen on 127.0.0.1 port ${port}: EADDRINUSE\n`);
  } finally {
    holder.close();
  }
});
