// The window keeps the application in the real program, against the platform simulator: an
// answer's form never becomes a form, a framed page's link and form aimed at the top window never
// move it (the frame's sandbox or the window's rule stops them; the window's refusals are logged
// with the origin alone), the links that the link opener's rule names reach the system's handler,
// a framed page still follows its own links and forms, and the sign-in through a hand-over to an
// identity provider on another origin and the sign-out still work.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { isConversationList, isLogout } from '../../sim/test/lib/requestLog.mjs';
import {
  accessibleNames,
  fakeLinkHandler,
  findWindow,
  moveFocusTo,
  pressKeys,
  resizeWindow,
  waitFor,
  waitForNamed,
} from './desktop_app.mjs';
import { simulatorSuite } from './simulator_suite.mjs';

const program = process.env.NAVIGATION_APP;
const focusTool = process.env.FOCUSED_ELEMENT;
const namesTool = process.env.ACCESSIBLE_NAMES;

const suite = simulatorSuite();

const refusals = (app) =>
  app
    .log()
    .split('\n')
    .filter((line) => line.includes('Refused to leave the application'));

async function signedIn(app) {
  await waitFor(() => suite.requests().some(isConversationList), {
    timeout: 60_000,
    what: 'the conversation list request',
  });
  await waitFor(() => app.log().includes('Successfully completed save_tokens command'), { what: 'saved tokens' });
  const window = await waitFor(() => findWindow(), { what: 'the window' });
  resizeWindow(window, 1200, 900);
  return window;
}

test("an answer's and a framed page's links and forms never take the window; the opener's links reach the system handler", async () => {
  const handler = fakeLinkHandler(['http', 'https']);
  const app = suite.startApp(program, { dataHome: handler.dataHome, env: handler.env });
  try {
    const window = await signedIn(app);
    const pid = app.child.pid;
    const base = suite.sim.baseUrl;
    const refusal = `[app_lib][WARN] Refused to leave the application for ${base}`;

    suite.sim.switches.set({ answer: 'leaveWindow' });
    await suite.ask(app, window, 'Où continuer ?');
    await waitFor(() => suite.requests({ path: '/source-pages/sortie.html' }).length, {
      timeout: 60_000,
      what: 'the framed page',
    });
    await waitForNamed(namesTool, pid, 'ouvrez le guide externe');

    // The answer's link, clicked without and with Ctrl, goes to the system's handler.
    const link = 'ouvrez le guide externe';
    await moveFocusTo(window, focusTool, pid, link);
    pressKeys(window, 'Return');
    await waitFor(() => handler.addresses().length === 1, { what: 'the link handed over' });
    pressKeys(window, 'ctrl+Return');
    await waitFor(() => handler.addresses().length === 2, { what: 'the link handed over with Ctrl' });

    // The answer's form shows as its text: no field, no button to send it.
    const controls = accessibleNames(namesTool, pid).filter((node) =>
      ['Sign in again', 'Mot de passe'].includes(node.name),
    );
    assert.deepEqual(controls, []);

    // The framed page's link and form aimed at the top window do not move it; its link meant for
    // a new window goes to the system's handler (once it has, the keys before it were handled).
    await moveFocusTo(window, focusTool, pid, 'Ouvrir ici', { key: 'Tab', limit: 60 });
    pressKeys(window, 'Return');
    await moveFocusTo(window, focusTool, pid, 'Valider', { key: 'Tab' });
    pressKeys(window, 'Return');
    await moveFocusTo(window, focusTool, pid, 'Ouvrir dans une nouvelle fenêtre', { key: 'Tab' });
    pressKeys(window, 'Return');
    await waitFor(() => handler.addresses().length === 3, { what: "the framed page's new-window link handed over" });

    // The framed page follows its own link and then its own form in its frame.
    const reports = () => suite.sim.services.files.reports();
    await moveFocusTo(window, focusTool, pid, 'Page suivante', { key: 'Tab' });
    pressKeys(window, 'Return');
    await waitFor(() => reports().some((r) => r.page === `${base}/source-pages/suite.html`), {
      what: "the framed page's own link",
    });
    // The focus went with the page the frame left: Tab brings it back into the window.
    pressKeys(window, 'Tab');
    await moveFocusTo(window, focusTool, pid, 'Chercher', { key: 'Tab', limit: 100 });
    pressKeys(window, 'Return');
    await waitFor(() => reports().some((r) => r.page === `${base}/source-pages/suite.html?q=guide`), {
      what: "the framed page's own form",
    });
    for (const report of reports()) assert.equal(report.framed, true, report.page);

    assert.deepEqual(handler.addresses(), [
      `${base}/source-pages/externe.html?jeton=1`,
      `${base}/source-pages/externe.html?jeton=1`,
      `${base}/source-pages/ailleurs.html?depuis=cadre`,
    ]);
    for (const path of [
      '/source-pages/vol',
      '/source-pages/hameconnage.html',
      '/source-pages/externe.html',
      '/source-pages/ailleurs.html',
    ])
      assert.deepEqual(suite.requests({ path }), [], `the window never asked for ${path}`);
    const lines = refusals(app);
    assert.ok(lines.length <= 2, lines.join('\n'));
    for (const line of lines) assert.ok(line.endsWith(refusal), line);
    assert.doesNotMatch(app.log(), /session=abc/);

    // The window still shows the application, with its chat input and the framed page beside it.
    const names = accessibleNames(namesTool, pid).map((node) => node.name);
    for (const name of ['Message', 'Profile', 'Chercher']) assert.ok(names.includes(name), name);
    pressKeys(window, 'ctrl+q');
    assert.equal(await app.exited, 0);
  } finally {
    await app.stop();
    rmSync(handler.dir, { recursive: true, force: true });
  }
});

test('the sign-in through a hand-over to an identity provider on another origin, and the sign-out', async () => {
  const dataHome = mkdtempSync(join(tmpdir(), 'velto-handover-'));
  try {
    suite.sim.log.clear();
    suite.sim.switches.clear();
    suite.sim.switches.set({ login: 'handover' });
    const app = suite.startApp(program, { dataHome });
    const window = await signedIn(app);
    const handovers = () => suite.sim.services.identityProvider.handovers();
    assert.equal(handovers().length, 1);
    assert.equal(handovers()[0].host, `localhost:${suite.sim.port}`);
    assert.equal(suite.requests({ path: '/idp/sign-in' }).length, 1, "the provider's form was sent");

    const pid = app.child.pid;
    await waitForNamed(namesTool, pid, 'Profile');
    const logStart = app.log().length;
    await moveFocusTo(window, focusTool, pid, 'Profile');
    pressKeys(window, 'Return');
    await moveFocusTo(window, focusTool, pid, 'Logout', { key: 'Tab' });
    pressKeys(window, 'Return');
    await waitFor(() => suite.requests().find(isLogout), { what: 'the logout request' });
    await waitFor(() => app.log().slice(logStart).includes('Successfully completed clear_tokens command'), {
      what: 'cleared tokens',
    });
    // The new sign-in goes through the hand-over again and ends in the application.
    await waitFor(() => app.log().slice(logStart).includes('Successfully completed save_tokens command'), {
      timeout: 60_000,
      what: 'the second sign-in',
    });
    assert.equal(handovers().length, 2);
    assert.deepEqual(refusals(app), [], 'no step of the sign-in or sign-out was refused');
    pressKeys(window, 'ctrl+q');
    assert.equal(await app.exited, 0);
  } finally {
    suite.sim.switches.clear();
    rmSync(dataHome, { recursive: true, force: true });
  }
});
