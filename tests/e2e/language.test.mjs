// The desktop's language in the real program against the platform simulator: the page is handed
// the languages the menu's locale comes from, whatever C-library locales the machine has, and a
// French desktop gets the page in French next to the French menu of its translation file. The
// page probe opens the views that need a click and reports their text.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { copyFileSync, mkdirSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { OWN_ORGANIZATION, TEST_USER } from '../../sim/src/testData.mjs';
import { PROFILE_PATH, isConversationList } from '../../sim/test/lib/requestLog.mjs';
import { accessibleNames, findWindow, pressKeys, waitFor, waitForFocus } from './desktop_app.mjs';
import { simulatorSuite } from './simulator_suite.mjs';

const program = process.env.LANGUAGE_APP;
const focusTool = process.env.FOCUSED_ELEMENT;
const namesTool = process.env.ACCESSIBLE_NAMES;
const MES_DOCUMENTS = '4e8a1f63-c2b7-4d05-9e3a-7b6d0c1f8a29';

const suite = simulatorSuite();

const listAsked = () => suite.requests().some(isConversationList);
/** The text of the probe's view `letter` once it is up, or of its language report. */
const probeReport = (letter) => suite.requests().find((r) => r.path === `/looks/${letter}`)?.query;

// The desktop's language settings alone: none of the test machine's own.
const desktop = (env) => ({ LANGUAGE: '', LC_ALL: '', LC_MESSAGES: '', LANG: '', ...env });

async function start(path, env) {
  suite.sim.log.clear();
  const app = suite.startApp(path, { env: desktop(env) });
  const window = await waitFor(() => findWindow(), { timeout: 60_000, what: 'the window' });
  await waitFor(listAsked, { timeout: 60_000, what: 'the conversation list' });
  return { app, window };
}

async function quit({ app, window }) {
  pressKeys(window, 'ctrl+q');
  assert.equal(await app.exited, 0);
}

/** Presses Ctrl+Alt+`letter` once the chat input has the focus, and waits for the probe's text of that view. */
async function probe({ app, window }, letter) {
  await waitForFocus(focusTool, app.child.pid, 'Message');
  pressKeys(window, `ctrl+alt+${letter}`);
  return (await waitFor(() => probeReport(letter), { what: `the probe's view "${letter}"` })).text;
}

for (const [env, locale, tags] of [
  [{ LANGUAGE: 'fr_CA:en', LANG: 'C.UTF-8' }, 'fr-CA', ['fr-CA', 'fr', 'en']],
  // A locale the machine has not generated.
  [{ LANG: 'fr_FR.UTF-8' }, 'fr-FR', ['fr-FR', 'fr']],
]) {
  test(`with ${Object.entries(env)
    .map(([name, value]) => `${name}=${value}`)
    .join(' ')} the page and its requests speak ${locale}, as the menu`, async () => {
    const run = await start(program, env);
    try {
      assert.match(run.app.log(), new RegExp(`🌐 Loaded locale: ${locale}\\n`));
      // The engine shows the page the first of them only.
      const languages = await waitFor(() => probeReport('languages'), { what: "the page's languages" });
      assert.deepEqual(languages.tags.split(','), [locale]);
      const profile = suite.requests().find((r) => r.path === PROFILE_PATH);
      const accepted = profile.headers['accept-language']
        .split(',')
        .map((part) => part.split(';')[0].trim().toLowerCase());
      assert.deepEqual(
        accepted,
        tags.map((tag) => tag.toLowerCase()),
        profile.headers['accept-language'],
      );
      await waitFor(() => accessibleNames(namesTool, run.app.child.pid).some((node) => node.name === 'Envoyer'), {
        what: 'the French send button',
      });
      await quit(run);
    } finally {
      await run.app.stop();
    }
  });
}

const FRENCH_MENU = {
  about: 'À propos',
  reload: 'Recharger',
  cut: 'Couper',
  copy: 'Copier',
  paste: 'Coller',
  selectAll: 'Tout sélectionner',
  quit: 'Quitter',
};

test('a French desktop gets French texts on the main page, in the profile menu and in a toast, next to the French menu', async () => {
  const dir = mkdtempSync(join(tmpdir(), 'velto-french-'));
  const copy = join(dir, 'tovra-lumentrix');
  copyFileSync(program, copy);
  mkdirSync(join(dir, 'src', 'locales'), { recursive: true });
  writeFileSync(join(dir, 'src', 'locales', 'fr-FR.json'), JSON.stringify(FRENCH_MENU));
  suite.sim.services.datastore.clear();
  suite.sim.services.datastore.seed([
    {
      llm_app_id: MES_DOCUMENTS,
      organization_id: OWN_ORGANIZATION.id,
      user_id: TEST_USER.id,
      name: 'budget.pdf',
      status: 'CREATED',
      token_count: 300,
    },
  ]);
  const run = await start(copy, { LANGUAGE: 'fr_FR', LANG: 'fr_FR.UTF-8' });
  try {
    const menu = execFileSync(process.env.MENU_LABELS, [String(run.app.child.pid)], { encoding: 'utf8' })
      .trim()
      .split('\n');
    const { about, reload, cut, copy: copyLabel, paste, selectAll, quit: quitLabel } = FRENCH_MENU;
    assert.deepEqual(menu, [
      'App',
      `App/${about}`,
      `App/${about}/About`,
      `App/${reload}`,
      `App/${cut}`,
      `App/${copyLabel}`,
      `App/${paste}`,
      `App/${selectAll}`,
      `App/${quitLabel}`,
    ]);

    const shown = (role, name) => (node) => node.role === role && node.name === name;
    await waitFor(
      () => {
        const names = accessibleNames(namesTool, run.app.child.pid);
        return ['Envoyer', 'Profil', "Changer d'organisation"].every((name) => names.some(shown('push button', name)));
      },
      { what: 'the main page in French' },
    );

    assert.match(await probe(run, 'p'), /Déconnexion/);
    suite.sim.log.clear();
    pressKeys(run.window, 'F5');
    await waitFor(listAsked, { timeout: 30_000, what: 'the list after a reload' });
    assert.match(await probe(run, 'd'), /budget\.pdf/);
    pressKeys(run.window, 'ctrl+alt+x');
    const toast = await waitFor(() => probeReport('x'), { what: 'the deletion toast' });
    assert.match(toast.text, /Le document budget\.pdf a été supprimé/);
    await quit(run);
  } finally {
    await run.app.stop();
    rmSync(dir, { recursive: true, force: true });
  }
});
