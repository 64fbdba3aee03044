import assert from 'node:assert/strict';
import { after, before, beforeEach, test } from 'node:test';
import { startSim } from '../src/server.mjs';
import { waitFor } from './lib/waitFor.mjs';

let sim;
before(async () => {
  sim = await startSim();
});
after(() => sim.stop());
beforeEach(() => fetch(`${sim.baseUrl}/__sim/updates`, { method: 'DELETE' }));

const control = (path, method, body, type = 'application/json') =>
  fetch(`${sim.baseUrl}/__sim/updates${path}`, {
    method,
    headers: { 'Content-Type': type },
    body: type === 'application/json' ? JSON.stringify(body) : body,
  }).then((res) => res.json());
const manifestUrl = () => `${sim.baseUrl}/desktop/update.json`;

test('answers 204 without a manifest, then the manifest a test sets, with its status', async () => {
  assert.equal((await fetch(manifestUrl())).status, 204);
  await control('/manifest', 'PUT', { body: { version: '2.3.0', url: 'http://x/p', signature: 's' } });
  const answer = await fetch(manifestUrl());
  assert.equal(answer.status, 200);
  assert.deepEqual(await answer.json(), { version: '2.3.0', url: 'http://x/p', signature: 's' });
  await control('/manifest', 'PUT', { status: 200, body: 'not json' });
  assert.equal(await (await fetch(manifestUrl())).text(), 'not json');
  await control('/manifest', 'PUT', { status: 404 });
  assert.equal((await fetch(manifestUrl())).status, 404);
});

test('serves the packages a test puts there, byte for byte', async () => {
  const bytes = Buffer.from([0x7f, 0x45, 0x4c, 0x46, 0, 255, 10, 13]);
  const { url } = await control('/packages/installer', 'PUT', bytes, 'application/octet-stream');
  assert.equal(url, `${sim.baseUrl}/desktop/packages/installer`);
  const answer = await fetch(url);
  assert.equal(answer.headers.get('content-type'), 'application/octet-stream');
  assert.deepEqual(Buffer.from(await answer.arrayBuffer()), bytes);
  assert.equal((await fetch(`${sim.baseUrl}/desktop/packages/other`)).status, 404);
  assert.equal(
    (await control('/packages/..%2Fx', 'PUT', bytes, 'application/octet-stream')).message,
    'invalid package name',
  );
});

test('holds manifest requests until released', async () => {
  await control('/hold', 'POST', { hold: true });
  const manifestReads = () => sim.log.list().filter((r) => r.path === '/desktop/update.json').length;
  const readsBefore = manifestReads();
  let answered = false;
  const pending = fetch(manifestUrl()).then((res) => {
    answered = true;
    return res.status;
  });
  // The simulator has the request, and has answered one sent after it.
  await waitFor(() => manifestReads() > readsBefore, { what: 'the manifest request' });
  assert.equal((await fetch(`${sim.baseUrl}/desktop/packages/other`)).status, 404);
  assert.equal(answered, false);
  await control('/hold', 'POST', { hold: false });
  assert.equal(await pending, 204);
});

test('a timed hold answers each request after its time', async () => {
  await control('/hold', 'POST', { hold: true, ms: 300 });
  assert.equal((await fetch(manifestUrl())).status, 204);
});

test('fills a manifest or a package with as many bytes as asked, with or without their length', async () => {
  for (const declareLength of [false, true]) {
    const { url } = await control('/filled/big', 'PUT', { bytes: 200_000, declareLength });
    const answer = await fetch(url);
    assert.equal(answer.headers.get('content-length'), declareLength ? '200000' : null);
    const bytes = Buffer.from(await answer.arrayBuffer());
    assert.equal(bytes.length, 200_000);
    assert.ok(bytes.every((b) => b === 0));
    await control('/manifest', 'PUT', { fill: { bytes: 70_000, declareLength } });
    assert.equal(await (await fetch(manifestUrl())).text(), ' '.repeat(70_000));
  }
  assert.equal((await control('/filled/big', 'PUT', { bytes: -1 })).message, 'invalid fill');
  assert.equal((await control('/manifest', 'PUT', { fill: { bytes: 'many' } })).message, 'invalid fill');
});
