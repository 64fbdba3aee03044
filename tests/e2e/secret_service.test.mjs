// The key vault in the real program against Secret Services that misbehave, each in a D-Bus
// session of the test's own: a stand-in that owns the service's name but never answers, one
// whose collection stays locked with no prompter, and a real keyring that goes away and comes
// back. The window stays closable at every moment, each failure is logged once and answered
// to the page, and a service that answers again is used without a restart.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { IDENTIFIER, findWindow, pressKeys, startApp, waitFor } from './desktop_app.mjs';

const program = process.env.VAULT_APP;
const standin = process.env.STANDIN;
const closeWindow = process.env.CLOSE_WINDOW;
// The program's bound on one Secret Service call is a few seconds; this is what the test
// allows a failure to take, on a busy machine, before it counts as a freeze.
const FAILURE_WITHIN = 20_000;
const KEY_LINE =
  /\[app_lib\]\[(INFO|ERROR)\] (🔑 Encryption key is set up\.|❌ Error setting up encryption key: .*)$/gm;
const TIMEOUT_KEY_LINE =
  "[app_lib][ERROR] ❌ Error setting up encryption key: Keyring error: Couldn't access platform secure storage: Timeout was reached";
const TOKENS = { accessToken: 'access', refreshToken: 'refresh', idToken: 'id' };

const scratch = mkdtempSync(join(tmpdir(), 'velto-vault-'));
after(() => rmSync(scratch, { recursive: true, force: true }));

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

function keyLines(app) {
  return [...app.log().matchAll(KEY_LINE)].map((match) => match[0].replace(/^.*?\[app_lib\]/, '[app_lib]'));
}

// A message bus of the test's own, which starts no service by itself.
async function privateBus() {
  const dir = mkdtempSync(join(scratch, 'bus-'));
  const config = join(dir, 'bus.conf');
  writeFileSync(
    config,
    `<busconfig><type>session</type><listen>unix:dir=${dir}</listen><auth>EXTERNAL</auth>
      <policy context="default"><allow send_destination="*" eavesdrop="true"/><allow eavesdrop="true"/><allow own="*"/></policy>
    </busconfig>`,
  );
  const daemon = spawn('dbus-daemon', ['--config-file', config, '--nofork', '--print-address=1'], {
    stdio: ['ignore', 'pipe', 'inherit'],
  });
  let printed = '';
  daemon.stdout.on('data', (chunk) => (printed += chunk));
  const address = await waitFor(() => printed.includes('\n') && printed.trim(), {
    timeout: 20_000,
    what: 'the bus address',
  });
  return {
    address,
    stop: () => daemon.kill('SIGKILL'),
  };
}

// A child that prints `ready` (or whatever `readyWhen` finds) once it serves.
async function startService(command, args, env, { readyWhen = (out) => out.includes('ready'), input } = {}) {
  const child = spawn(command, args, { env: { ...process.env, ...env }, stdio: ['pipe', 'pipe', 'inherit'] });
  let out = '';
  child.stdout.on('data', (chunk) => (out += chunk));
  if (input !== undefined) child.stdin.end(input);
  else child.stdin.end();
  const exited = new Promise((resolve) => child.on('exit', resolve));
  await waitFor(() => readyWhen(out), { timeout: 30_000, what: `${command} serving` });
  return {
    child,
    async kill() {
      child.kill('SIGKILL');
      await exited;
    },
  };
}

function nameOwned(address) {
  try {
    const answer = execFileSync(
      'gdbus',
      [
        'call',
        '--session',
        '--dest',
        'org.freedesktop.DBus',
        '--object-path',
        '/org/freedesktop/DBus',
        '--method',
        'org.freedesktop.DBus.NameHasOwner',
        'org.freedesktop.secrets',
      ],
      { env: { ...process.env, DBUS_SESSION_BUS_ADDRESS: address }, encoding: 'utf8' },
    );
    return answer.includes('true');
  } catch {
    return false;
  }
}

// The real keyring daemon, unlocked with the password on its standard input, keeping its
// keyrings in `home`.
function startKeyring(bus, home) {
  return startService(
    'gnome-keyring-daemon',
    ['--foreground', '--unlock', '--components=secrets'],
    { DBUS_SESSION_BUS_ADDRESS: bus.address, HOME: home, XDG_DATA_HOME: home, XDG_RUNTIME_DIR: home },
    { readyWhen: () => nameOwned(bus.address), input: 'test' },
  );
}

// The collector: hands the page one command at a time and answers with what the page got.
const queue = [];
const waiting = [];
const answers = new Map();
let nextId = 0;
let server;
let envJs;
before(async () => {
  server = createServer((req, res) => {
    const cors = { 'Access-Control-Allow-Origin': '*' };
    if (req.url === '/next') {
      const hand = (command) =>
        res.writeHead(200, { ...cors, 'Content-Type': 'application/json' }).end(JSON.stringify(command));
      if (queue.length) hand(queue.shift());
      else waiting.push(hand);
      return;
    }
    if (req.method === 'POST' && req.url.startsWith('/answer/')) {
      let body = '';
      req.on('data', (chunk) => (body += chunk));
      req.on('end', () => {
        answers.get(Number(req.url.slice('/answer/'.length)))?.(JSON.parse(body));
        res.writeHead(204, cors).end();
      });
      return;
    }
    res.writeHead(404, cors).end();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  envJs = join(scratch, 'env.js');
  writeFileSync(envJs, `window.collector = 'http://127.0.0.1:${server.address().port}';\n`);
});
after(() => {
  for (const hand of waiting.splice(0)) hand({ id: -1, cmd: 'get_app_data' });
  server.closeAllConnections();
  server.close();
});

// What the page got for this command.
function call(cmd, args = {}) {
  const id = nextId++;
  const answered = new Promise((resolve) => answers.set(id, resolve));
  const command = { id, cmd, args };
  if (waiting.length) waiting.shift()(command);
  else queue.push(command);
  return answered;
}

function startVault(bus, dataHome) {
  // A page left waiting from an earlier program must not take this one's commands.
  for (const hand of waiting.splice(0)) hand({ id: -1, cmd: 'get_app_data' });
  queue.length = 0;
  return startApp(program, {
    dataHome,
    env: { DBUS_SESSION_BUS_ADDRESS: bus.address, TOVRA_TEST_ENV_JS: envJs, NO_AT_BRIDGE: '1' },
  });
}

const lineCount = (text, ending) => text.split('\n').filter((line) => line.endsWith(ending)).length;

const windowShown = () => waitFor(() => findWindow(), { what: 'the window' });

/**
 * Ends `app` by `end` while its setup step waits on the key, and checks that it ended with 0
 * before that wait ran out: the wait's timeout is never logged.
 */
async function endsBeforeTheKeyWait(app, end, what) {
  assert.deepEqual(keyLines(app), [], 'the setup step still waits on the key when the program is ended');
  const endedAt = performance.now();
  end();
  assert.equal(await app.exited, 0);
  console.log(
    `ended ${Math.round(performance.now() - endedAt)} ms after ${what}, with the setup step waiting on the key`,
  );
  assert.equal(keyLines(app).includes(TIMEOUT_KEY_LINE), false, `the program waited for the key after ${what}`);
}

for (const mode of ['silent', 'locked']) {
  const what = mode === 'silent' ? 'that never answers' : 'whose collection stays locked with no prompter';
  test(`a Secret Service ${what} never freezes the window`, async (t) => {
    const bus = await privateBus();
    const service = await startService(standin, [mode], { DBUS_SESSION_BUS_ADDRESS: bus.address });
    t.after(async () => {
      await service.kill();
      bus.stop();
    });

    await t.test('closing while the setup step waits on the key', async () => {
      const app = startVault(bus);
      try {
        await windowShown();
        await endsBeforeTheKeyWait(app, () => execFileSync(closeWindow, ['Tovra Lumentrix']), 'the close request');
      } finally {
        await app.stop();
      }
    });

    await t.test('Quit while the setup step waits on the key', async () => {
      const app = startVault(bus);
      try {
        const window = await windowShown();
        await endsBeforeTheKeyWait(app, () => pressKeys(window, 'ctrl+q'), 'Ctrl+Q');
      } finally {
        await app.stop();
      }
    });

    await t.test('the failure is logged once, the commands answer it, and the window closes meanwhile', async () => {
      const app = startVault(bus);
      try {
        await waitFor(() => keyLines(app).length > 0, { timeout: FAILURE_WITHIN, what: 'the key line' });
        assert.deepEqual(keyLines(app), [TIMEOUT_KEY_LINE]);
        const saved = await within(call('save_tokens', TOKENS), FAILURE_WITHIN, 'save_tokens answering');
        assert.deepEqual(saved, {
          error:
            "failed to initialize plugin `encryption`: Keyring error: Couldn't access platform secure storage: Timeout was reached",
        });
        // A call that comes while another one waits runs after it, in turn.
        let appDataAnswered = false;
        call('save_tokens', TOKENS);
        call('get_app_data').then(() => (appDataAnswered = true));
        await waitFor(
          () =>
            app
              .log()
              .split('\n')
              .filter((line) => line.endsWith('Starting save_tokens command')).length === 2,
          {
            what: 'the second save starting',
          },
        );
        const closedAt = performance.now();
        execFileSync(closeWindow, ['Tovra Lumentrix']);
        assert.equal(await app.exited, 0);
        console.log(
          `ended ${Math.round(performance.now() - closedAt)} ms after the close request, with a call waiting on the key`,
        );
        assert.deepEqual(keyLines(app), [TIMEOUT_KEY_LINE]);
        assert.equal(appDataAnswered, false, 'nothing ran beside the waiting call');
        assert.ok(!app.log().includes('Starting get_app_data command'), 'nothing ran beside the waiting call');
      } finally {
        await app.stop();
      }
    });
  });
}

// A data folder holding a token file that parses, so that reading it asks the store for the key.
function storedSession() {
  const dataHome = mkdtempSync(join(scratch, 'data-'));
  mkdirSync(join(dataHome, IDENTIFIER), { recursive: true });
  const sealed = Array(28).fill(0);
  writeFileSync(
    join(dataHome, IDENTIFIER, 'tokens.json'),
    JSON.stringify({ access_token: sealed, refresh_token: sealed, id_token: sealed }),
  );
  return dataHome;
}

test('a stored session on a Secret Service that never answers: read once while the page starts, the window closable', async (t) => {
  const bus = await privateBus();
  const service = await startService(standin, ['silent'], { DBUS_SESSION_BUS_ADDRESS: bus.address });
  t.after(async () => {
    await service.kill();
    bus.stop();
  });
  const readStarted = (app) =>
    waitFor(() => app.log().includes('Starting get_tokens command'), {
      timeout: FAILURE_WITHIN,
      what: 'the read of the stored tokens',
    });

  await t.test('closing while the stored tokens are read', async () => {
    const app = startVault(bus, storedSession());
    try {
      await readStarted(app);
      const closedAt = performance.now();
      execFileSync(closeWindow, ['Tovra Lumentrix']);
      assert.equal(await app.exited, 0);
      console.log(
        `ended ${Math.round(performance.now() - closedAt)} ms after the close request, with the stored tokens being read`,
      );
    } finally {
      await app.stop();
    }
  });

  await t.test("the page's get_tokens waits for that read and answers its error", async () => {
    const app = startVault(bus, storedSession());
    try {
      const answered = call('get_tokens');
      await readStarted(app);
      assert.deepEqual(await within(answered, 2 * FAILURE_WITHIN, 'get_tokens answering'), {
        error:
          "failed to initialize plugin `decryption`: Keyring error: Couldn't access platform secure storage: Timeout was reached",
      });
      assert.equal(lineCount(app.log(), 'Starting get_tokens command'), 1, 'one read');
    } finally {
      await app.stop();
    }
  });
});

test('the stored tokens are read while the page starts, and a save or clear before the page asks wins', async (t) => {
  const bus = await privateBus();
  const home = mkdtempSync(join(scratch, 'keyring-'));
  const keyring = await startKeyring(bus, home);
  const dataHome = mkdtempSync(join(scratch, 'data-'));
  t.after(async () => {
    await keyring.kill();
    bus.stop();
  });
  const stored = { access_token: 'access', refresh_token: 'refresh', id_token: 'id' };
  const NEWER = { accessToken: 'a2', refreshToken: 'r2', idToken: 'i2' };
  const READ_ENDED =
    /\[app_lib::commands\]\[(INFO|ERROR)\] (Successfully completed get_tokens command|File does not exist: )/;
  // One start each, on the data folder the one before left: the page's commands before its
  // first get_tokens, and what that answers.
  const starts = [
    { first: [['save_tokens', TOKENS]], answer: stored },
    { first: [], answer: stored },
    { first: [['save_tokens', NEWER]], answer: { access_token: 'a2', refresh_token: 'r2', id_token: 'i2' } },
    { first: [['clear_tokens', {}]], answer: { access_token: null, refresh_token: null, id_token: null } },
  ];
  const logFile = join(dataHome, IDENTIFIER, 'logs', 'Tovra-Lumentrix.log');
  for (const [index, { first, answer }] of starts.entries()) {
    const earlier = existsSync(logFile) ? readFileSync(logFile, 'utf8').length : 0;
    const app = startVault(bus, dataHome);
    const lines = () => app.log().slice(earlier);
    try {
      await waitFor(() => READ_ENDED.test(lines()), {
        timeout: FAILURE_WITHIN,
        what: `the read of start ${index + 1} ending before the page asks`,
      });
      for (const [cmd, args] of first) assert.deepEqual(await call(cmd, args), { ok: null }, cmd);
      assert.deepEqual(await call('get_tokens'), { ok: answer }, `start ${index + 1}`);
      assert.equal(
        lineCount(lines(), 'Starting get_tokens command'),
        first.length === 0 ? 1 : 2,
        `start ${index + 1}: reads`,
      );
    } finally {
      app.child.kill('SIGKILL');
      await app.exited;
    }
  }
});

test('a keyring that goes away mid-session is used again once it is back', async (t) => {
  const bus = await privateBus();
  const home = mkdtempSync(join(scratch, 'keyring-'));
  let keyring = await startKeyring(bus, home);
  const app = startVault(bus);
  t.after(async () => {
    await app.stop();
    await keyring.kill();
    bus.stop();
  });

  await waitFor(() => keyLines(app).length > 0, { timeout: FAILURE_WITHIN, what: 'the key line' });
  assert.deepEqual(keyLines(app), ['[app_lib][INFO] 🔑 Encryption key is set up.']);
  assert.deepEqual(await call('save_tokens', TOKENS), { ok: null });

  await keyring.kill();
  const away = await within(call('get_tokens'), FAILURE_WITHIN, 'get_tokens answering');
  assert.match(
    away.error,
    /^failed to initialize plugin `decryption`: Keyring error: Couldn't access platform secure storage: /,
  );

  keyring = await startKeyring(bus, home);
  assert.deepEqual(await within(call('get_tokens'), FAILURE_WITHIN, 'get_tokens answering'), {
    ok: { access_token: 'access', refresh_token: 'refresh', id_token: 'id' },
  });
  assert.deepEqual(keyLines(app), ['[app_lib][INFO] 🔑 Encryption key is set up.']);
});

// The data folder on a small file system of its own (a mount namespace of the program's), which
// fills up mid-session: the save answers its error at once and the old file stays as it was.
test('save_tokens on a full file system answers its error and keeps the old file', async (t) => {
  const bus = await privateBus();
  const home = mkdtempSync(join(scratch, 'keyring-'));
  const keyring = await startKeyring(bus, home);
  const data = mkdtempSync(join(scratch, 'data-'));
  for (const hand of waiting.splice(0)) hand({ id: -1, cmd: 'get_app_data' });
  const app = startApp('unshare', {
    dataHome: data,
    args: [
      '-m',
      '--propagation',
      'private',
      'sh',
      '-c',
      'mount -t tmpfs -o size=8m tmpfs "$0" && exec "$@"',
      data,
      program,
    ],
    env: { DBUS_SESSION_BUS_ADDRESS: bus.address, TOVRA_TEST_ENV_JS: envJs, NO_AT_BRIDGE: '1' },
  });
  t.after(async () => {
    await app.stop();
    await keyring.kill();
    bus.stop();
  });
  // What the program sees of its data folder.
  const inside = (...command) =>
    execFileSync('nsenter', ['-t', String(app.child.pid), '-m', ...command], { encoding: 'utf8' });
  const tokenFile = () => inside('cat', join(data, 'com.tovra.lumentrix', 'tokens.json'));

  assert.deepEqual(await within(call('save_tokens', TOKENS), FAILURE_WITHIN, 'the first save'), { ok: null });
  const before = tokenFile();
  try {
    inside('dd', 'if=/dev/zero', `of=${join(data, 'fill')}`, 'bs=64k');
  } catch {
    // dd ends with an error once the file system is full
  }
  const full = await within(
    call('save_tokens', { accessToken: 'a2', refreshToken: 'r2', idToken: 'i2' }),
    FAILURE_WITHIN,
    'the save on a full file system',
  );
  assert.deepEqual(full, { error: 'No space left on device (os error 28)' });
  assert.equal(tokenFile(), before);
  assert.deepEqual(await call('get_tokens'), {
    ok: { access_token: 'access', refresh_token: 'refresh', id_token: 'id' },
  });
});
