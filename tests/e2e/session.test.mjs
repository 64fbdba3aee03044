// Sign-in and the stored session in the real program, against the platform simulator: the
// first start signs in and seals the tokens in tokens.json, the second start restores the
// session from the vault without a new authorization request.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, readdirSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { OWN_ORGANIZATION } from '../../sim/src/testData.mjs';
import { isAuthorization, isProfile } from '../../sim/test/lib/requestLog.mjs';
import { findWindow, pressKeys, waitFor } from './desktop_app.mjs';
import { simulatorSuite } from './simulator_suite.mjs';

const program = process.env.SESSION_APP;

const suite = simulatorSuite();

const requests = async () => (await fetch(`${suite.sim.baseUrl}/__sim/requests`)).json();
const clearRequests = () => fetch(`${suite.sim.baseUrl}/__sim/requests`, { method: 'DELETE' });

function filesUnder(dir) {
  return readdirSync(dir, { withFileTypes: true }).flatMap((entry) => {
    const path = join(dir, entry.name);
    return entry.isDirectory() ? filesUnder(path) : entry.isFile() ? [path] : [];
  });
}

async function quit(app) {
  const window = await waitFor(() => findWindow(), { what: 'the window' });
  pressKeys(window, 'ctrl+q');
  assert.equal(await app.exited, 0);
}

test('first start signs in and seals the tokens; the second start restores the session', async () => {
  const dataHome = mkdtempSync(join(tmpdir(), 'velto-session-'));
  try {
    await clearRequests();
    const first = suite.startApp(program, { dataHome });
    const profile = await waitFor(async () => (await requests()).find(isProfile), { what: 'the profile request' });
    const tokenFile = join(first.dataDir, 'tokens.json');
    await waitFor(() => first.log().includes('Successfully completed save_tokens command'), { what: 'saved tokens' });
    const sealed = JSON.parse(readFileSync(tokenFile, 'utf8'));
    assert.deepEqual(Object.keys(sealed), ['access_token', 'refresh_token', 'id_token']);
    for (const value of Object.values(sealed)) {
      assert.ok(Array.isArray(value) && value.length > 28, 'a sealed token');
      assert.ok(value.every((byte) => Number.isInteger(byte) && byte >= 0 && byte <= 255));
    }
    assert.equal(statSync(tokenFile).mode & 0o777, 0o600);
    assert.equal(statSync(first.dataDir).mode & 0o777, 0o700);
    assert.ok(profile.headers['x-tovra-user-id'], 'the profile request names the user');
    assert.equal(profile.headers['x-tovra-desktop-version'], '2.2.3');
    assert.equal(profile.headers['x-tovra-desktop-os-name'], 'linux');
    assert.equal(profile.headers['x-tovra-desktop-os-type'], 'Linux');
    assert.ok(profile.headers['x-tovra-desktop-username'], 'the desktop user name');
    await quit(first);

    // No token text in clear anywhere in the data folder (web view storage and log included).
    const accessToken = profile.headers.authorization.replace(/^Bearer /, '');
    const payload = accessToken.split('.')[1];
    for (const file of filesUnder(first.dataDir)) {
      const bytes = readFileSync(file);
      assert.equal(bytes.includes(accessToken), false, file);
      assert.equal(bytes.includes(payload), false, file);
    }

    // The log file is appended to: the second start is judged by the lines after the first's.
    const firstLines = first.log().length;
    await clearRequests();
    const second = suite.startApp(program, { dataHome });
    const secondLog = () => second.log().slice(firstLines);
    await waitFor(async () => (await requests()).find(isProfile), { what: 'the second profile request' });
    await waitFor(() => secondLog().includes('Successfully completed save_tokens command'), {
      what: 'tokens saved again',
    });
    assert.equal((await requests()).filter(isAuthorization).length, 0, 'no new authorization request');
    assert.match(secondLog(), /Successfully completed get_tokens command/);
    await quit(second);
  } finally {
    rmSync(dataHome, { recursive: true, force: true });
  }
});

const isAssistantApi = (r) => r.method !== 'OPTIONS' && r.path.startsWith('/lumentrix/');

/** Waits for the first assistant's settings, the last of the configuration reads, and checks every assistant API request. */
async function checkAssistantReads() {
  await waitFor(
    async () => (await requests()).some((r) => isAssistantApi(r) && r.path.startsWith('/lumentrix/apps/config/')),
    {
      what: 'the first assistant settings request',
    },
  );
  const reads = (await requests()).filter(isAssistantApi);
  for (const path of [
    '/lumentrix/organization-config',
    '/lumentrix/chat-config/theme',
    '/lumentrix/chat-config',
    '/lumentrix/apps/chat-config',
  ]) {
    assert.ok(
      reads.some((r) => r.path === path),
      `a request to ${path}`,
    );
  }
  for (const read of reads) {
    assert.equal(read.headers['x-tovra-organization-id'], OWN_ORGANIZATION.id, read.path);
    assert.equal(read.headers['x-tovra-desktop-version'], '2.2.3', read.path);
    assert.equal(read.headers['x-tovra-desktop-os-name'], 'linux', read.path);
    assert.equal(read.headers['x-tovra-desktop-os-type'], 'Linux', read.path);
    assert.ok(read.headers['x-tovra-desktop-username'], `${read.path}: the desktop user name`);
  }
}

test('after sign-in every assistant API request names Tovra Demo and carries the desktop headers', async () => {
  const dataHome = mkdtempSync(join(tmpdir(), 'velto-context-'));
  let app;
  try {
    await clearRequests();
    app = suite.startApp(program, { dataHome });
    await checkAssistantReads();
    await quit(app);

    // A start with the stored session is one page load, which asks for the device facts once.
    const earlierLog = app.log().length;
    await clearRequests();
    app = suite.startApp(program, { dataHome });
    await checkAssistantReads();
    const lines = app.log().slice(earlierLog);
    assert.equal(lines.match(/Successfully completed get_app_data command/g)?.length, 1, 'get_app_data once');
    await quit(app);
  } finally {
    if (app && app.child.exitCode === null && app.child.signalCode === null) app.child.kill('SIGKILL');
    rmSync(dataHome, { recursive: true, force: true });
  }
});
