// The looks of the real program against the platform simulator: the header paints the
// organisation's theme colour exactly, or the gradient when the theme cannot be read; then
// each view is saved as a screenshot at 800×600 and 1280×800 under the build's test output,
// for a person to look at. Views that need a click are opened by the page probe's keys.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { OWN_ORGANIZATION, TEST_USER } from '../../sim/src/testData.mjs';
import { PROFILE_PATH, isConversationList } from '../../sim/test/lib/requestLog.mjs';
import { findWindow, pressKeys, resizeWindow, waitFor, waitForFocus } from './desktop_app.mjs';
import { simulatorSuite } from './simulator_suite.mjs';
import { readPng } from './png.mjs';

const program = process.env.LOOKS_APP;
const screenshotTool = process.env.SCREENSHOT;
const focusTool = process.env.FOCUSED_ELEMENT;
const outDir = process.env.LOOKS_OUT;

const THEME = 0x3366cc;
const MES_DOCUMENTS = '4e8a1f63-c2b7-4d05-9e3a-7b6d0c1f8a29';
const LONG_NAME = 'notes-de-réunion-du-comité-de-pilotage-trimestriel.txt';

const suite = simulatorSuite();
// GTK settings without a blinking caret: the chat input has the focus in most views, and a
// caret that blinks keeps two shots of a view from ever being the same.
let gtkConfig;
before(() => {
  mkdirSync(outDir, { recursive: true });
  gtkConfig = mkdtempSync(join(tmpdir(), 'velto-looks-gtk-'));
  mkdirSync(join(gtkConfig, 'gtk-3.0'));
  writeFileSync(join(gtkConfig, 'gtk-3.0', 'settings.ini'), '[Settings]\ngtk-cursor-blink=false\n');
});
after(() => rmSync(gtkConfig, { recursive: true, force: true }));

const listAsked = () => suite.requests().some(isConversationList);
const profileAsked = () => suite.requests({ path: PROFILE_PATH }).length > 0;
const probeSaid = (letter) => suite.requests().some((r) => r.path === `/looks/${letter}`);

function shoot(file) {
  execFileSync(screenshotTool, ['Tovra Lumentrix', file]);
  return file;
}

/** Saves the window as `name` once two successive shots are the same (the view stands still). */
async function still(name) {
  const file = join(outDir, `${name}.png`);
  const scratch = join(outDir, `.${name}.previous.png`);
  let previous = readFileSync(shoot(scratch));
  await waitFor(
    async () => {
      const current = readFileSync(shoot(file));
      // A corner still black is a window the page has not painted yet since its resize.
      const png = readPng(file);
      const same = current.equals(previous) && png.pixel(png.width - 1, png.height - 1) !== 0;
      previous = current;
      return same;
    },
    { timeout: 60_000, what: `a still view for ${name}` },
  );
  rmSync(scratch, { force: true });
  return file;
}

/** The program at that size; `until` says when its page is up (default: the conversation list asked for). */
async function startAt(width, height, { until = listAsked } = {}) {
  suite.sim.log.clear();
  const app = suite.startApp(program, { env: { XDG_CONFIG_HOME: gtkConfig } });
  try {
    const window = await waitFor(() => findWindow(), { timeout: 60_000, what: 'the window' });
    resizeWindow(window, width, height);
    await waitFor(until, { timeout: 60_000, what: 'the page' });
    return { app, window };
  } catch (error) {
    await app.stop();
    throw error;
  }
}

async function reload({ window }) {
  suite.sim.log.clear();
  pressKeys(window, 'F5');
  await waitFor(listAsked, { timeout: 30_000, what: 'the list after a reload' });
}

async function quit({ app, window }) {
  pressKeys(window, 'ctrl+q');
  assert.equal(await app.exited, 0);
}

/** Runs `body` with the program started by `start`, which ends even when `body` fails. */
async function withApp(start, body) {
  const run = await start();
  try {
    await body(run);
    await quit(run);
  } finally {
    await run.app.stop();
  }
}

/**
 * Presses Ctrl+Alt+`letter` and waits for the probe to say its view is up. Unless the page is
 * already there, the keys wait until the chat input has taken the focus.
 */
async function probe({ app, window }, letter, { pageUp = false } = {}) {
  if (!pageUp) await waitForFocus(focusTool, app.child.pid, 'Message');
  pressKeys(window, `ctrl+alt+${letter}`);
  return waitFor(() => probeSaid(letter), { what: `the probe's view "${letter}"` });
}

// A row of the header near its top, above its buttons. The window's menu bar, in greys, comes
// first; the header is the first row in colour at the left edge.
const isGrey = (pixel) => {
  const [r, g, b] = [pixel >> 16, (pixel >> 8) & 0xff, pixel & 0xff];
  return Math.max(r, g, b) - Math.min(r, g, b) < 12;
};
function headerRow(png) {
  let top = 0;
  while (top < png.height / 2 && isGrey(png.pixel(0, top))) top += 1;
  return Array.from({ length: png.width }, (_, x) => png.pixel(x, top + 2));
}

test("the header paints Tovra Demo's theme colour exactly, and the gradient when the theme fails", async () => {
  await withApp(
    () => startAt(800, 600),
    () =>
      waitFor(() => headerRow(readPng(shoot(join(outDir, 'header-theme.png')))).every((pixel) => pixel === THEME), {
        what: 'the header in #3366CC',
      }),
  );
  suite.sim.switches.set({ theme: '500' });
  await withApp(
    () => startAt(800, 600),
    async () => {
      const row = await waitFor(
        () => {
          const pixels = headerRow(readPng(shoot(join(outDir, 'header-gradient.png'))));
          return new Set(pixels).size > 50 && pixels;
        },
        { what: 'the header in the gradient' },
      );
      assert.notEqual(row[0], row.at(-1), 'the colour changes from one end to the other');
      assert.equal(row.includes(THEME), false);
    },
  );
  suite.sim.switches.clear();
});

/** Saves each view of the signed-in program, opened one after the other. */
async function views(run, size, width) {
  const { window } = run;
  await still(`${size}-main`);

  if (width < 992) {
    await probe(run, 'b');
    await still(`${size}-navigation`);
    // The profile menu opens over the open navigation.
    await probe(run, 'p', { pageUp: true });
    await still(`${size}-navigation-profile`);
    await reload(run);
  }

  // An answer coming in, and one that has ended with its list, code block and table.
  suite.sim.switches.set({ answer: '200', answerPace: '100', answerEnd: 'stall' });
  await suite.ask(
    run.app,
    run.window,
    `Une première question très longue ${'sans-aucune-coupure-'.repeat(12)} pour voir où elle passe`,
  );
  await waitFor(() => suite.sim.services.chat.streams().at(-1)?.lastWriteAt, { what: 'the answer begun' });
  await waitFor(() => suite.sim.services.chat.streams().at(-1).written >= 20, { what: 'twenty pieces of the answer' });
  shoot(join(outDir, `${size}-streaming.png`));
  await reload(run);
  suite.sim.switches.set({ answer: 'markdown', answerPace: '20', answerEnd: 'end' });
  await suite.ask(run.app, run.window, 'Un récapitulatif en tableau');
  await waitFor(() => suite.sim.services.chat.streams().at(-1)?.ended, { what: 'the markdown answer' });
  await still(`${size}-markdown`);

  // The commands panel with a source framed in it.
  suite.sim.switches.set({ answer: 'suggestSource' });
  await suite.ask(run.app, run.window, 'Montre le guide');
  await waitFor(() => suite.sim.services.files.reports().find((r) => !r.started), {
    timeout: 30_000,
    what: 'the framed source page',
  });
  await still(`${size}-commands`);
  suite.sim.switches.clear();
  await reload(run);

  await probe(run, 'o');
  await still(`${size}-organisation`);
  await reload(run);

  await probe(run, 'p');
  await still(`${size}-profile`);
  await reload(run);

  suite.sim.services.datastore.clear();
  suite.sim.services.datastore.seed([
    {
      llm_app_id: MES_DOCUMENTS,
      organization_id: OWN_ORGANIZATION.id,
      user_id: TEST_USER.id,
      name: LONG_NAME,
      status: 'CREATED',
      token_count: 1200,
    },
    {
      llm_app_id: MES_DOCUMENTS,
      organization_id: OWN_ORGANIZATION.id,
      user_id: TEST_USER.id,
      name: 'budget.pdf',
      status: 'CREATED',
      token_count: 300,
    },
  ]);
  await probe(run, 'd');
  await still(`${size}-documents`);
  // The success toast of a deletion hides after 3 s: one shot as soon as it has slid in.
  await probe(run, 'x', { pageUp: true });
  shoot(join(outDir, `${size}-toast.png`));

  suite.sim.log.clear();
  pressKeys(window, 'ctrl+alt+n');
  await waitFor(profileAsked, { what: 'the unknown address loaded' });
  await still(`${size}-not-found`);
}

for (const [width, height] of [
  [800, 600],
  [1280, 800],
]) {
  test(`screenshots of the views at ${width}×${height}`, async () => {
    const size = `${width}x${height}`;
    try {
      await withApp(
        () => startAt(width, height),
        (run) => views(run, size, width),
      );
      suite.sim.switches.set({ chatRoleResource: 'other-platform' });
      await withApp(
        () => startAt(width, height, { until: profileAsked }),
        () => still(`${size}-forbidden`),
      );
    } finally {
      suite.sim.switches.clear();
    }
  });
}
