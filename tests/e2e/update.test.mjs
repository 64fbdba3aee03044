// The update check in the real program against the simulator's update server: a newer signed
// release is downloaded, verified and handed to its installer (a fake one that records how it
// was started), and the program ends with 0; what cannot be installed leaves it running; a
// hanging manifest request never holds up closing the window; an oversized manifest or
// package, a manifest with a key twice and a forged ZIP are refused; an http endpoint that the
// configuration does not allow stops start-up.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import {
  copyFileSync,
  existsSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  rmSync,
  statSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, dirname, join } from 'node:path';
import { findWindow, pressKeys, waitFor } from './desktop_app.mjs';
import { simulatorSuite } from './simulator_suite.mjs';
import { updaterConfig } from '../../tools/updater-config.mjs';

const program = process.env.UPDATE_APP;
const fakeInstaller = process.env.FAKE_INSTALLER;
const closeWindow = process.env.CLOSE_WINDOW;
const secretKey = process.env.UPDATE_KEY;
const publicKey = process.env.UPDATE_PUBLIC_KEY;
const CONFIG = new URL('../../config/velto.conf.json', import.meta.url).pathname;

const UPDATE_LINES = [
  '[app_lib][INFO] 🔄 Starting update check process...',
  '[app_lib][INFO] 📡 Getting updater instance...',
  '[app_lib][INFO] ✅ Updater instance created successfully',
  '[app_lib][INFO] 🔍 Checking for updates...',
  '[app_lib][INFO] ✅ Update available: v2.3.0',
  '[app_lib][INFO] 📥 Starting download process...',
  '[app_lib][INFO] 📦 Download complete.',
];
const FOLDER = /^Tovra-Lumentrix-2\.3\.0-updater-[A-Za-z0-9]{6}$/;

const suite = simulatorSuite();
// The program's configuration: the simulator's plain http endpoint, allowed or not.
const config = {};
let work;
beforeEach(async () => {
  if (!config.allowed) {
    const endpoint = `${suite.sim.baseUrl}/desktop/update.json`;
    config.allowed = {
      TOVRA_TEST_CONFIG: suite.file('update.conf.json', updaterConfig(CONFIG, endpoint, publicKey, 'insecure')),
    };
    config.refused = {
      TOVRA_TEST_CONFIG: suite.file('insecure.conf.json', updaterConfig(CONFIG, endpoint, publicKey)),
    };
  }
  await fetch(`${suite.sim.baseUrl}/__sim/updates`, { method: 'DELETE' });
  await fetch(`${suite.sim.baseUrl}/__sim/requests`, { method: 'DELETE' });
});

function scratch() {
  work = mkdtempSync(join(tmpdir(), 'velto-update-'));
  const temp = join(work, 'tmp');
  execFileSync('mkdir', [temp]);
  return { temp, record: join(work, 'installer-record.json') };
}

function sign(bytes) {
  const file = join(work, `package-${Date.now()}`);
  writeFileSync(file, bytes);
  execFileSync('minisign', ['-S', '-s', secretKey, '-m', file, '-x', `${file}.minisig`, '-t', 'e2e package'], {
    stdio: 'ignore',
  });
  return readFileSync(`${file}.minisig`).toString('base64');
}

async function publish(bytes, { version = 'v2.3.0' } = {}) {
  const put = await fetch(`${suite.sim.baseUrl}/__sim/updates/packages/installer`, {
    method: 'PUT',
    headers: { 'Content-Type': 'application/octet-stream' },
    body: bytes,
  });
  const { url } = await put.json();
  const body = {
    version,
    notes: 'e2e',
    pub_date: '2025-01-31T09:05:07Z',
    platforms: { 'linux-x86_64': { url, signature: sign(bytes) } },
  };
  await fetch(`${suite.sim.baseUrl}/__sim/updates/manifest`, {
    method: 'PUT',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ body }),
  });
}

// The update task's lines of the log, without their time stamps.
function updateLines(app) {
  return app
    .log()
    .split('\n')
    .map((line) => line.replace(/^\[[^\]]*\]\[[^\]]*\]/, ''))
    .filter((line) => line.startsWith('[app_lib]') && !/🔑|🌐/.test(line));
}

async function within(promise, ms, what) {
  let timer;
  const late = new Promise((_, reject) => {
    timer = setTimeout(() => reject(new Error(`${what} took over ${ms} ms`)), ms);
  });
  try {
    return await Promise.race([promise, late]);
  } finally {
    clearTimeout(timer);
  }
}

async function installsAndExits(bytes, installerName, others = []) {
  const { temp, record } = scratch();
  try {
    await publish(bytes);
    const app = suite.startApp(program, {
      args: ['--opt=1', 'two words'],
      env: { ...config.allowed, TMPDIR: temp, FAKE_INSTALLER_RECORD: record },
    });
    try {
      assert.equal(await within(app.exited, 60_000, 'the program ending'), 0);
      assert.deepEqual(updateLines(app), UPDATE_LINES);
      const seen = await waitFor(() => existsSync(record) && JSON.parse(readFileSync(record, 'utf8')), {
        what: 'the installer record',
      });
      assert.deepEqual(seen.args, ['/S', '/R', '/UPDATE', '/ARGS', '--opt=1', 'two words']);
      const folder = dirname(seen.path);
      assert.match(basename(folder), FOLDER);
      assert.equal(dirname(folder), temp);
      assert.equal(statSync(folder).mode & 0o777, 0o700);
      assert.equal(basename(seen.path), installerName);
      assert.deepEqual(readFileSync(seen.path), readFileSync(fakeInstaller));
      assert.equal(statSync(seen.path).mode & 0o777, 0o700);
      for (const other of others)
        assert.equal(statSync(join(folder, other)).mode & 0o777, 0o600, `${other} is not executable`);
      const requests = (await (await fetch(`${suite.sim.baseUrl}/__sim/requests`)).json()).map((r) => [
        r.path,
        r.headers.accept,
      ]);
      assert.deepEqual(requests, [
        ['/desktop/update.json', 'application/json'],
        ['/desktop/packages/installer', 'application/octet-stream'],
      ]);
    } finally {
      await app.stop();
    }
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

test("a newer signed release runs its installer with the quiet words and the program's arguments, then exits 0", async () => {
  await installsAndExits(readFileSync(fakeInstaller), 'Tovra-Lumentrix-2.3.0-installer');
});

test('a signed ZIP package runs the setup.exe it carries', async () => {
  const { temp } = scratch();
  const zipDir = join(temp, 'zip');
  execFileSync('mkdir', [zipDir]);
  copyFileSync(fakeInstaller, join(zipDir, 'setup.exe'));
  writeFileSync(join(zipDir, 'readme.txt'), 'read me');
  execFileSync('zip', ['-q', '-j', join(work, 'package.zip'), join(zipDir, 'readme.txt'), join(zipDir, 'setup.exe')]);
  const archive = readFileSync(join(work, 'package.zip'));
  rmSync(work, { recursive: true, force: true });
  await installsAndExits(archive, 'setup.exe', ['readme.txt']);
});

test('a signed package that cannot start here is logged and the program runs on until quit', async () => {
  const { temp, record } = scratch();
  try {
    await publish(Buffer.from('MZ\x90\x00 a Windows program'));
    const app = suite.startApp(program, { env: { ...config.allowed, TMPDIR: temp, FAKE_INSTALLER_RECORD: record } });
    try {
      await waitFor(() => app.log().includes('Update failed: '), { what: 'the failed start' });
      assert.match(app.log(), /\[app_lib\]\[ERROR\] Update failed: Io\("Exec format error \(os error 8\)"\)/);
      const window = await waitFor(() => findWindow(), { what: 'the window' });
      pressKeys(window, 'ctrl+q');
      assert.equal(await within(app.exited, 30_000, 'quitting'), 0);
      assert.equal(existsSync(record), false);
      assert.deepEqual(readdirSync(temp), [], 'what the failed update wrote is removed');
    } finally {
      await app.stop();
    }
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});

// The answers of a faulty or hostile update server: each ends in its log line, nothing stays in
// the temporary folder, and the program runs on until it is quit.
async function refusedAndRunsOn(prepare, lines) {
  const { temp } = scratch();
  try {
    await prepare();
    const app = suite.startApp(program, { env: { ...config.allowed, TMPDIR: temp } });
    try {
      // Up to 256 MiB may come before a cut-off: on a busy machine that takes a while.
      await waitFor(() => updateLines(app).length >= lines.length, {
        what: "the update check's last line",
        timeout: 240_000,
      });
      assert.deepEqual(updateLines(app), lines);
      assert.deepEqual(readdirSync(temp), []);
      const window = await waitFor(() => findWindow(), { what: 'the window' });
      pressKeys(window, 'ctrl+q');
      assert.equal(await within(app.exited, 30_000, 'quitting'), 0);
    } finally {
      await app.stop();
    }
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
}

async function setManifest(fields) {
  await fetch(`${suite.sim.baseUrl}/__sim/updates/manifest`, {
    method: 'PUT',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(fields),
  });
}

async function publishFilled(bytes, declareLength) {
  const put = await fetch(`${suite.sim.baseUrl}/__sim/updates/filled/installer`, {
    method: 'PUT',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify({ bytes, declareLength }),
  });
  const { url } = await put.json();
  const body = { version: '2.3.0', platforms: { 'linux-x86_64': { url, signature: 'not checked before the end' } } };
  await setManifest({ body });
}

const CHECK_LINES = UPDATE_LINES.slice(0, 4);
const DOWNLOAD_LINES = UPDATE_LINES.slice(0, 6);
const MANIFEST_TOO_LARGE = 'the release manifest is larger than 1048576 bytes';
const PACKAGE_TOO_LARGE = 'the update package is larger than 268435456 bytes';

for (const declareLength of [true, false]) {
  const how = declareLength ? 'with its length declared' : 'of no declared length';
  test(`a 300 MB manifest ${how} is cut off`, async () => {
    await refusedAndRunsOn(
      () => setManifest({ fill: { bytes: 300_000_000, declareLength } }),
      [
        ...CHECK_LINES,
        `[app_lib][ERROR] ❌ Error checking for updates: Http("${MANIFEST_TOO_LARGE}")`,
        `[app_lib][ERROR] ❌ Error details: ${MANIFEST_TOO_LARGE}`,
      ],
    );
  });
  test(`a 1 GiB package ${how} is cut off`, async () => {
    await refusedAndRunsOn(
      () => publishFilled(1024 ** 3, declareLength),
      [...DOWNLOAD_LINES, `[app_lib][ERROR] Update failed: Network("${PACKAGE_TOO_LARGE}")`],
    );
  });
}

test('a manifest with two versions is refused, not read by its last one', async () => {
  const manifest =
    '{"version":"2.3.0","platforms":{"linux-x86_64":{"url":"http://127.0.0.1:1/p","signature":"s"}},"version":"2.2.0"}';
  await refusedAndRunsOn(
    () => setManifest({ body: manifest }),
    [
      ...CHECK_LINES,
      '[app_lib][ERROR] ❌ Error checking for updates: Serialization("duplicate field `version`")',
      '[app_lib][ERROR] ❌ Error details: duplicate field `version`',
    ],
  );
});

test('a signed ZIP whose directory names one stream ten times is refused and nothing of it stays', async () => {
  const { temp } = scratch();
  const zipDir = join(temp, 'zip');
  execFileSync('mkdir', [zipDir]);
  copyFileSync(fakeInstaller, join(zipDir, 'setup.exe'));
  execFileSync('zip', ['-q', '-j', '-0', join(work, 'package.zip'), join(zipDir, 'setup.exe')]);
  const archive = readFileSync(join(work, 'package.zip'));
  rmSync(work, { recursive: true, force: true });
  // The end record: ten central records, each a copy of the first.
  const end = archive.lastIndexOf(Buffer.from([0x50, 0x4b, 0x05, 0x06]));
  const directoryAt = archive.readUInt32LE(end + 16);
  const record = archive.subarray(directoryAt, end);
  const tail = Buffer.from(archive.subarray(end));
  tail.writeUInt16LE(10, 8);
  tail.writeUInt16LE(10, 10);
  tail.writeUInt32LE(record.length * 10, 12);
  const forged = Buffer.concat([archive.subarray(0, directoryAt), ...Array(10).fill(record), tail]);
  await refusedAndRunsOn(
    () => publish(forged),
    [
      ...UPDATE_LINES,
      '[app_lib][ERROR] Update failed: Io("invalid zip archive: overlapping entries setup.exe and setup.exe")',
    ],
  );
});

test('closing the window while the manifest request hangs ends the program at once', async () => {
  await fetch(`${suite.sim.baseUrl}/__sim/updates/hold`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: '{"hold":true}',
  });
  const app = suite.startApp(program, { env: config.allowed });
  try {
    await waitFor(async () => (await (await fetch(`${suite.sim.baseUrl}/__sim/requests`)).json()).length > 0, {
      what: 'the manifest request',
    });
    await waitFor(() => findWindow(), { what: 'the window' });
    const closedAt = performance.now();
    execFileSync(closeWindow, ['Tovra Lumentrix']);
    assert.equal(await app.exited, 0);
    console.log(`ended ${Math.round(performance.now() - closedAt)} ms after the window closed`);
    // It ended with the request unanswered, before any failure of it was logged.
    assert.deepEqual(updateLines(app), UPDATE_LINES.slice(0, 4));
  } finally {
    await app.stop();
  }
});

test('an http endpoint the configuration does not allow stops start-up with 101, before any window or log', async () => {
  const app = suite.startApp(program, { env: config.refused });
  try {
    assert.equal(await within(app.exited, 30_000, 'the refusal'), 101);
    assert.match(app.stderr, /The configured updater endpoint must use a secure protocol like `https`\./);
    assert.equal(existsSync(join(app.dataDir, 'logs', 'Tovra-Lumentrix.log')), false);
    assert.equal(findWindow(), null);
    assert.equal((await (await fetch(`${suite.sim.baseUrl}/__sim/requests`)).json()).length, 0);
  } finally {
    await app.stop();
  }
});
