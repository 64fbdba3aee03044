// Driving the real program in tests: start it with a private data folder, read its log, find
// its window and press keys in it (xdotool), wait for its exit code.
import { spawn, execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, existsSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { waitFor as waitForState } from '../../sim/test/lib/waitFor.mjs';

export const IDENTIFIER = 'com.tovra.lumentrix';

// `closedStdout`: the program's standard output is a pipe nobody reads, closed at once.
export function startApp(program, { env = {}, dataHome, closedStdout = false, args = [] } = {}) {
  const home = dataHome ?? mkdtempSync(join(tmpdir(), 'velto-data-'));
  const child = spawn(program, args, {
    env: { ...process.env, XDG_DATA_HOME: home, ...env },
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let stdout = '';
  let stderr = '';
  if (closedStdout) child.stdout.destroy();
  else child.stdout.on('data', (chunk) => (stdout += chunk));
  child.stderr.on('data', (chunk) => (stderr += chunk));
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve(code ?? 128 + (signal ? 9 : 0))));
  return {
    child,
    dataHome: home,
    dataDir: join(home, IDENTIFIER),
    exited,
    get stdout() {
      return stdout;
    },
    get stderr() {
      return stderr;
    },
    log() {
      const file = join(home, IDENTIFIER, 'logs', 'Tovra-Lumentrix.log');
      return existsSync(file) ? readFileSync(file, 'utf8') : '';
    },
    async stop() {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGKILL');
      await exited;
      rmSync(home, { recursive: true, force: true });
    },
  };
}

// A system default handler for addresses of these schemes that only writes down what it was
// given: the program finds it through the XDG data folder `dataHome` and the configuration in
// `env`; `addresses()` answers the addresses handed to it, oldest first.
export function fakeLinkHandler(schemes) {
  const dir = mkdtempSync(join(tmpdir(), 'velto-opener-'));
  const opened = join(dir, 'opened.txt');
  const script = join(dir, 'opener.sh');
  writeFileSync(script, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${opened}'\n`, { mode: 0o755 });
  const dataHome = join(dir, 'data');
  mkdirSync(join(dataHome, 'applications'), { recursive: true });
  const types = schemes.map((scheme) => `x-scheme-handler/${scheme}`);
  writeFileSync(
    join(dataHome, 'applications', 'velto-test-opener.desktop'),
    `[Desktop Entry]\nType=Application\nName=Test opener\nExec=${script} %u\nMimeType=${types.join(';')};\n`,
  );
  mkdirSync(join(dir, 'config'));
  writeFileSync(
    join(dir, 'config', 'mimeapps.list'),
    `[Default Applications]\n${types.map((type) => `${type}=velto-test-opener.desktop\n`).join('')}`,
  );
  return {
    dir,
    dataHome,
    env: { XDG_CONFIG_HOME: join(dir, 'config') },
    opened,
    addresses: () => (existsSync(opened) ? readFileSync(opened, 'utf8').split('\n').filter(Boolean) : []),
  };
}

// The default wait is long enough for a program starting on a busy machine; each test's own
// time-out still bounds the whole.
export function waitFor(check, { timeout = 120_000, what = 'condition' } = {}) {
  return waitForState(check, { timeout, what });
}

// The X window id of the program's window "main", by its exact title.
export function findWindow(title = 'Tovra Lumentrix') {
  try {
    const ids = execFileSync('xdotool', ['search', '--onlyvisible', '--name', `^${title}$`], { encoding: 'utf8' });
    return ids.trim().split('\n').filter(Boolean)[0] ?? null;
  } catch {
    return null;
  }
}

// Types keys into the focused window, as the keyboard does (the window may close meanwhile).
export function pressKeys(windowId, keys) {
  execFileSync('xdotool', ['windowfocus', '--sync', windowId]);
  try {
    execFileSync('xdotool', ['key', keys], { stdio: 'ignore' });
  } catch {
    // the window went away while the keys were released
  }
}

// Types text into the focused window, key by key, as the keyboard does.
export function typeText(windowId, text) {
  execFileSync('xdotool', ['windowfocus', '--sync', windowId]);
  execFileSync('xdotool', ['type', '--delay', '30', text]);
}

// Presses the keys one after the other, `delayMs` apart, as a person at the keyboard does.
export function pressKeySequence(windowId, keys, delayMs = 250) {
  execFileSync('xdotool', ['windowfocus', '--sync', windowId]);
  execFileSync('xdotool', ['key', '--delay', String(delayMs), ...keys], { stdio: 'ignore' });
}

// Resizes the window, so that the page lays itself out for that width.
export function resizeWindow(windowId, width, height) {
  execFileSync('xdotool', ['windowsize', '--sync', windowId, String(width), String(height)], { stdio: 'ignore' });
}

// The element that has the keyboard focus in the program, as the accessibility bus shows it
// (`tool` is focused_element): { role, name, position }, or null while none has it.
export function focusedElement(tool, pid) {
  const line = execFileSync(tool, [String(pid)], { encoding: 'utf8' }).trim();
  if (!line) return null;
  const [role, name, position] = line.split('\t');
  return { role, name, position };
}

// Every object of the program, the page's included, as the accessibility bus shows it (`tool` is
// accessible_names): { role, name, description } in tree order.
export function accessibleNames(tool, pid) {
  return execFileSync(tool, [String(pid)], { encoding: 'utf8' })
    .split('\n')
    .filter(Boolean)
    .map((line) => {
      const [role, name, description = ''] = line.split('\t');
      return { role, name, description };
    });
}

// Waits for an element named `name` to be on the accessibility bus (`tool` is accessible_names):
// keys pressed to reach it before it is there would pass its place by.
export function waitForNamed(tool, pid, name) {
  return waitFor(() => accessibleNames(tool, pid).some((node) => node.name === name), { what: `"${name}" shown` });
}

// Waits for the focus to be on the element named `name`.
export function waitForFocus(tool, pid, name) {
  return waitFor(() => focusedElement(tool, pid)?.name === name, { what: `the focus on "${name}"` });
}

// Presses `key` until the element named `name` has the focus, waiting each time for the focus to
// move on, at most `limit` times.
export async function moveFocusTo(windowId, tool, pid, name, { key = 'shift+Tab', limit = 40 } = {}) {
  const same = (a, b) => a.role === b.role && a.name === b.name && a.position === b.position;
  let focused = await waitFor(() => focusedElement(tool, pid), { what: 'a focused element' });
  for (let press = 0; focused.name !== name; press += 1) {
    if (press === limit) throw new Error(`"${name}" did not take the focus`);
    const before = focused;
    pressKeys(windowId, key);
    focused = await waitFor(
      () => {
        const now = focusedElement(tool, pid);
        return now && !same(now, before) && now;
      },
      { timeout: 10_000, what: `the focus to move on from "${before.name}"` },
    );
  }
  return focused;
}

// Chooses `path` in the GTK file dialog `dialogId` titled `title`: Ctrl+L opens its location
// entry, the path is typed there and Enter chooses it. An Enter that comes while the dialog is
// still taking in the typed path is lost, so it is given again until the dialog has closed.
export async function chooseInFileDialog(dialogId, title, path) {
  pressKeys(dialogId, 'ctrl+l');
  typeText(dialogId, path);
  const closed = () => findWindow(title) !== dialogId;
  for (let attempt = 1; ; attempt += 1) {
    try {
      pressKeys(dialogId, 'Return');
    } catch (error) {
      if (closed()) return;
      throw error;
    }
    try {
      return await waitFor(closed, { timeout: 5_000, what: 'the file dialog to close' });
    } catch (error) {
      if (attempt === 3) throw error;
    }
  }
}
