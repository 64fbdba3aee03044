// The page bridge, the capability check and the dispatcher, seen from pages in the real
// program: the embedded test page reports what every call answered to a collector run here,
// then frames and finally navigates to pages of the collector's origin.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { copyFileSync, existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { execFileSync } from 'node:child_process';
import { fakeLinkHandler, findWindow, pressKeys, startApp, waitFor } from './desktop_app.mjs';

const program = process.env.BRIDGE_APP;

// The menu as a screen reader sees it through the accessibility bus: "App/Reload" lines.
const menuLabels = (app) =>
  execFileSync(process.env.MENU_LABELS, [String(app.child.pid)], { encoding: 'utf8' })
    .trim()
    .split('\n');
// The accessibility bus, for a program that cannot reach the session bus to look it up.
const accessibilityBus = () =>
  execFileSync(
    'gdbus',
    [
      'call',
      '--session',
      '--dest',
      'org.a11y.Bus',
      '--object-path',
      '/org/a11y/bus',
      '--method',
      'org.a11y.Bus.GetAddress',
    ],
    {
      encoding: 'utf8',
    },
  ).match(/'([^']+)'/)[1];
const menuWith = (reload, quit) => [
  'App',
  'App/About',
  'App/About/About',
  `App/${reload}`,
  'App/Cut',
  'App/Copy',
  'App/Paste',
  'App/Select All',
  `App/${quit}`,
];

const remotePage = (kind) => `<!doctype html><script>
(async () => {
  const attempt = async (cmd, body) => {
    try {
      const response = await fetch('ipc://localhost/json/' + cmd, { method: 'POST', body, headers: { 'Content-Type': 'text/plain' } });
      return JSON.parse(await response.text());
    } catch (error) {
      return 'fetch failed: ' + error;
    }
  };
  const results = {
    isVelto: window.isVelto ?? null,
    internals: typeof window.__VELTO_INTERNALS__,
    get_tokens: await attempt('get_tokens', '{}'),
    clear_tokens: await attempt('clear_tokens', '{}'),
    save_tokens: await attempt('save_tokens', JSON.stringify({ accessToken: 'x', refreshToken: 'y', idToken: 'z' })),
    app_version: await attempt('plugin:app|version', '{}'),
  };
  await fetch('/report/${kind}', { method: 'POST', body: JSON.stringify(results) });
  parent.postMessage('done', '*');
})();
</script>`;

const reports = {};
let server;
// A page on disk that tells the collector when the window shows it, and the "/env.js" that
// names the collector (on a free port) to the program's page.
const fileDir = mkdtempSync(join(tmpdir(), 'velto-file-page-'));
const filePage = join(fileDir, 'probe.html');
const envJs = { TOVRA_TEST_ENV_JS: join(fileDir, 'env.js') };
before(async () => {
  server = createServer((req, res) => {
    if (req.url === '/file-target') {
      res
        .writeHead(200, { 'Content-Type': 'text/plain', 'Access-Control-Allow-Origin': '*' })
        .end(pathToFileURL(filePage).href);
      return;
    }
    if (req.url === '/beacon/file') {
      reports.file = true;
      res.writeHead(204).end();
      return;
    }
    if (req.method === 'POST' && req.url.startsWith('/report/')) {
      let body = '';
      req.on('data', (chunk) => (body += chunk));
      req.on('end', () => {
        reports[req.url.slice('/report/'.length)] = JSON.parse(body);
        res.writeHead(204, { 'Access-Control-Allow-Origin': '*' }).end();
      });
      return;
    }
    if (req.url === '/frame.html' || req.url === '/away.html') {
      res.writeHead(200, { 'Content-Type': 'text/html' }).end(remotePage(req.url.slice(1, -5)));
      return;
    }
    res.writeHead(404).end();
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const collector = `http://127.0.0.1:${server.address().port}`;
  writeFileSync(filePage, `<!doctype html><script>new Image().src = '${collector}/beacon/file';</script>`);
  writeFileSync(envJs.TOVRA_TEST_ENV_JS, `window.collector = '${collector}';\n`);
});
after(async () => {
  await new Promise((resolve) => server.close(resolve));
  rmSync(fileDir, { recursive: true, force: true });
});

const errorOf = (answer) => answer.error;

test('calls from the local page, from a framed page and from a page navigated to', async () => {
  const handler = fakeLinkHandler(['https']);
  const app = startApp(program, { dataHome: handler.dataHome, env: { ...envJs, ...handler.env } });
  try {
    const local = await waitFor(() => reports.local, { what: 'the local page report' });
    const expectErrors = {
      'wrong case': 'Command Get_tokens not found',
      'trailing blank': 'Command get_tokens  not found',
      'missing idToken':
        'invalid args `idToken` for command `save_tokens`: command save_tokens missing required key idToken',
      'null first': 'invalid args `accessToken` for command `save_tokens`: invalid type: null, expected a string',
      integer: 'invalid args `accessToken` for command `save_tokens`: invalid type: integer `5`, expected a string',
      'negative integer':
        'invalid args `accessToken` for command `save_tokens`: invalid type: integer `-7`, expected a string',
      float:
        'invalid args `accessToken` for command `save_tokens`: invalid type: floating point `1.5`, expected a string',
      'large float':
        'invalid args `accessToken` for command `save_tokens`: invalid type: floating point `100000000000000000000000.0`, expected a string',
      boolean: 'invalid args `refreshToken` for command `save_tokens`: invalid type: boolean `true`, expected a string',
      array: 'invalid args `idToken` for command `save_tokens`: invalid type: sequence, expected a string',
      object: 'invalid args `accessToken` for command `save_tokens`: invalid type: map, expected a string',
      'not an object':
        'invalid args `accessToken` for command `save_tokens`: command save_tokens missing required key accessToken',
      bytes:
        'invalid args `accessToken` for command `save_tokens`: command save_tokens expected a value for key accessToken but the IPC call used a bytes payload',
      'os plugin': 'Command plugin:os|platform not allowed by ACL',
      'dialog plugin': 'plugin dialog not found',
      'process plugin': 'plugin process not found',
      open_path: 'Command plugin:opener|open_path not allowed by ACL',
      'open_url ftp': 'Not allowed to open url ftp://example.invalid/file',
      'open_url file': 'Not allowed to open url file:///etc/passwd',
      unknown: 'Command no_such_command not found',
    };
    for (const [name, text] of Object.entries(expectErrors)) assert.equal(errorOf(local[name]), text, name);
    assert.match(errorOf(local.unserved), /^Command plugin:window\|title /);
    assert.deepEqual(local['name not UTF-8'], { status: 400, answer: 'Command get\uFFFD\uFFFDtokens not found' });
    assert.equal(local['arguments not JSON'].status, 400);
    assert.equal(local['no kind'].status, 400);
    assert.deepEqual(local['log levels'], [{ error: 'invalid args for command log' }, { ok: null }]);
    const [bigint, cycle] = local.unserialisable;
    assert.match(bigint.rejected, /BigInt/, JSON.stringify(bigint));
    assert.match(cycle.rejected, /cyclic/, JSON.stringify(cycle));

    const nothing = { access_token: null, refresh_token: null, id_token: null };
    assert.deepEqual(local['tokens before saving'], { ok: nothing }, 'rejected saves stored nothing');
    assert.deepEqual(local['empty strings'], { ok: null });
    assert.deepEqual(local['tokens with arguments'], { ok: { access_token: '', refresh_token: '', id_token: '' } });
    assert.deepEqual(Object.keys(local['app data'].ok), [
      'app_version',
      'os_name',
      'os_version',
      'os_type',
      'mac_address',
      'username',
    ]);
    assert.equal(local['app data'].ok.app_version, '2.2.3');
    assert.deepEqual(local['app version'], { ok: '2.2.3' });
    assert.deepEqual(local['app name'], { ok: 'Tovra-Lumentrix' });
    assert.deepEqual(local.order, ['first', 'second']);
    assert.equal(local.isVelto, true);
    assert.equal(local['os info'].os_type, 'linux');
    assert.deepEqual(Object.keys(local['os info']).sort(), [
      'arch',
      'eol',
      'exe_extension',
      'family',
      'os_type',
      'platform',
      'version',
    ]);
    assert.equal(local['os info after writes'], 'linux');
    const opened = await waitFor(() => existsSync(handler.opened) && readFileSync(handler.opened, 'utf8'), {
      what: 'the link handed to the system handler',
    });
    assert.equal(opened, 'https://example.invalid/\n');

    assert.deepEqual(menuLabels(app), menuWith('Reload', 'Quit'));

    const stayed = await waitFor(() => reports.stayed, { what: 'the page after its file: links' });
    assert.match(stayed.href, /^velto:\/\/localhost\//);

    const tokenFile = join(app.dataDir, 'tokens.json');
    const saved = readFileSync(tokenFile, 'utf8');
    const commandLines = () =>
      app
        .log()
        .split('\n')
        .filter((line) => / Starting \w+ command$/.test(line)).length;
    const before = commandLines();

    for (const kind of ['frame', 'away']) {
      const remote = await waitFor(() => reports[kind], { what: `the ${kind} report` });
      assert.equal(remote.isVelto, null, kind);
      assert.equal(remote.internals, 'undefined', kind);
      for (const name of ['get_tokens', 'clear_tokens', 'save_tokens'])
        assert.equal(remote[name], `Command ${name} not allowed by ACL`, `${kind} ${name}`);
      assert.equal(remote.app_version, 'Command plugin:app|version not allowed by ACL', kind);
    }
    assert.equal(commandLines(), before, 'no command ran for the remote pages');
    // Only the remote pages ask for clear_tokens, so this holds whenever they ran.
    assert.doesNotMatch(app.log(), /Starting clear_tokens command/, 'the remote pages reached no command');
    assert.equal(readFileSync(tokenFile, 'utf8'), saved, 'the token file was not touched');

    // The key was set up before the first command.
    const log = app.log();
    assert.ok(log.indexOf('🔑 Encryption key is set up.') < log.search(/ Starting \w+ command$/m), log);

    // F5 reloads the window's page (here the one navigated to); Ctrl+Q ends the program with 0.
    const window = await waitFor(() => findWindow(), { what: 'the window' });
    delete reports.away;
    pressKeys(window, 'F5');
    await waitFor(() => reports.away, { what: 'the reloaded page report' });
    pressKeys(window, 'ctrl+q');
    assert.equal(await app.exited, 0);
    assert.ok(existsSync(tokenFile));
    assert.equal(reports.file, undefined, 'the window never showed the file: page');
  } finally {
    await app.stop();
    rmSync(handler.dir, { recursive: true, force: true });
  }
});

test('French locale with a translation file, no Secret Service and a closed standard output: the page still works', async () => {
  for (const key of Object.keys(reports)) delete reports[key];
  const dir = mkdtempSync(join(tmpdir(), 'velto-locale-'));
  const copy = join(dir, 'tovra-lumentrix');
  copyFileSync(program, copy);
  mkdirSync(join(dir, 'src', 'locales'), { recursive: true });
  writeFileSync(join(dir, 'src', 'locales', 'fr-FR.json'), JSON.stringify({ reload: 'Recharger', quit: 3 }));
  const app = startApp(copy, {
    env: {
      ...envJs,
      LANGUAGE: 'fr_FR',
      DBUS_SESSION_BUS_ADDRESS: 'unix:path=/nonexistent',
      AT_SPI_BUS_ADDRESS: accessibilityBus(),
    },
    closedStdout: true,
  });
  try {
    const local = await waitFor(() => reports.local, { what: 'the local page report' });
    assert.deepEqual(local['app version'], { ok: '2.2.3' });
    assert.match(local['app data'].ok.app_version, /^2\.2\.3$/);
    const log = app.log();
    assert.match(log, /\[app_lib\]\[ERROR\] ❌ Error setting up encryption key: Keyring error: /);
    assert.match(log, /\[app_lib\]\[INFO\] 🌐 Loaded locale: fr-FR\n/);
    assert.match(local['empty strings'].error, /^failed to initialize plugin `encryption`: Keyring error: /);
    assert.deepEqual(menuLabels(app), menuWith('Recharger', 'Quit'));
    const window = await waitFor(() => findWindow(), { what: 'the window' });
    pressKeys(window, 'ctrl+q');
    assert.equal(await app.exited, 0);
  } finally {
    await app.stop();
    rmSync(dir, { recursive: true, force: true });
  }
});

test('a translation file nested 100,000 deep, and a language named by a path: English labels, and the program runs', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'velto-locale-'));
  const copy = join(dir, 'tovra-lumentrix');
  copyFileSync(program, copy);
  mkdirSync(join(dir, 'src', 'locales'), { recursive: true });
  const deep = '['.repeat(100_000) + ']'.repeat(100_000);
  const runs = [
    { language: 'fr_FR', write: () => writeFileSync(join(dir, 'src', 'locales', 'fr-FR.json'), deep) },
    {
      language: join(dir, 'elsewhere'),
      write: () => writeFileSync(join(dir, 'elsewhere.json'), JSON.stringify({ reload: 'Elsewhere' })),
    },
  ];
  try {
    for (const { language, write } of runs) {
      write();
      const app = startApp(copy, { env: { ...envJs, LANGUAGE: language } });
      try {
        await waitFor(() => /🌐 Loaded locale: /.test(app.log()), { what: `the locale line for ${language}` });
        assert.deepEqual(menuLabels(app), menuWith('Reload', 'Quit'), language);
        pressKeys(await waitFor(() => findWindow(), { what: 'the window' }), 'ctrl+q');
        assert.equal(await app.exited, 0, language);
      } finally {
        await app.stop();
      }
    }
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
});
