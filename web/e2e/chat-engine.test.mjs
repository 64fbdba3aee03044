// The conversation engine and the message view in the application build, against the platform
// simulator: the chat request, the streamed answer, stop, failures and past conversations.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { waitFor } from './auth-fixture/session.mjs';
import { ORGANIZATION, appOf, chatSuite, botTexts, chatRequests, humanTexts, openChat } from './chat-fixture/chat.mjs';

const SUPPORT = appOf('support-client');
const WORKFLOW = appOf('flux-travail');
const PUBLIC_APP = appOf('accueil-public');

const suite = chatSuite();

const supportPath = `/${ORGANIZATION.slug}/apps/${SUPPORT.slug}`;

test('a question goes to the assistant API with its headers and body, and its answer grows in place', async () => {
  const { context, page, input } = await openChat(suite.browser, suite.session, supportPath, {
    switches: { answerPace: '150' },
  });
  // The page's clock stands still: the answer may change only when the test moves it on.
  await page.clock.install();
  await page.clock.pauseAt(Date.now() + 1_000);
  // Each change of the answer's text (the welcome message has no avatar), with the step of the
  // clock it came in and the change at which its element was first seen; and the reads of
  // the answer's body that have returned.
  await page.evaluate(() => {
    window.__step = 0;
    window.__changes = [];
    window.__reads = 0;
    const read = ReadableStreamDefaultReader.prototype.read;
    ReadableStreamDefaultReader.prototype.read = function counted() {
      return read.call(this).then((result) => {
        window.__reads += 1;
        return result;
      });
    };
    new MutationObserver(() => {
      const text = document.querySelector(
        '.tvq-chat-message__content--bot:has(.tvq-chat-message__avatar) .tvq-chat-message__text',
      );
      if (!text) return;
      text.dataset.first ??= String(window.__changes.length);
      const last = window.__changes.at(-1);
      if (last?.text !== text.textContent)
        window.__changes.push({ step: window.__step, text: text.textContent, first: text.dataset.first });
    }).observe(document.body, { subtree: true, childList: true, characterData: true });
  });
  const changeCount = () => page.evaluate(() => window.__changes.length);
  await input.fill('Quelle heure est-il ?');
  await input.press('Enter');
  await humanTexts(page).filter({ hasText: 'Quelle heure est-il ?' }).waitFor();
  assert.equal(chatRequests(suite.session).length, 0, 'the question waits 50 ms before it leaves');
  await page.clock.runFor(50);
  // The first read has returned, yet its text waits for 50 ms of the page's time.
  await waitFor(() => page.evaluate(() => window.__reads >= 1));
  await page.clock.runFor(49);
  assert.equal(await changeCount(), 0);
  await page.clock.runFor(1);
  await waitFor(async () => (await changeCount()) === 1);
  // The simulator writes in real time: after each step the page reads its next piece, unless the answer shows whole.
  const answered = botTexts(page).filter({ hasText: 'second point' });
  const reads = () => page.evaluate(() => window.__reads);
  for (let step = 1; !(await answered.count()); step += 1) {
    assert.ok(step < 3_000, 'the answer ends');
    const readBefore = await reads();
    await page.evaluate((value) => {
      window.__step = value;
    }, step);
    await page.clock.runFor(50);
    await waitFor(async () => (await reads()) > readBefore || (await answered.count()) > 0);
  }

  const [request] = chatRequests(suite.session);
  assert.equal(request.path, `/lumentrix/apps/${SUPPORT.llm_app_id}/query-executions`);
  assert.deepEqual(request.query, { is_stream_mode: 'true' });
  assert.equal(request.headers['x-tovra-response-format'], 'json');
  assert.equal(request.headers['x-tovra-organization-id'], ORGANIZATION.id);
  assert.equal(request.headers['x-tovra-conversation-id'], undefined);
  assert.match(request.headers.authorization, /^Bearer /);
  assert.equal(request.headers['x-tovra-user-email'], 'helene.martin@tovra.test');
  assert.deepEqual(request.body, {
    query: 'Quelle heure est-il ?',
    params: { timezone: 'Europe/Paris', web_search: false, custom_params: null },
  });

  const changes = await page.evaluate(() => window.__changes);
  assert.ok(changes.length >= 2, `the answer grew in steps: ${changes.length}`);
  assert.ok(
    changes.every((change) => change.first === '0'),
    'the same element holds the whole answer',
  );
  const steps = changes.map((change) => change.step);
  assert.equal(new Set(steps).size, steps.length, `one read per 50 ms of the page's time: steps ${steps}`);
  assert.match(await humanTexts(page).first().textContent(), /Quelle heure est-il \?/);
  await context.close();
});

test('a workflow question goes to the gateway, after the settings, with the forced web search', async () => {
  const { context, page, input } = await openChat(
    suite.browser,
    suite.session,
    `/${ORGANIZATION.slug}/app/${WORKFLOW.slug}`,
  );
  const toggle = page.getByRole('button', { name: 'Disable web search' });
  await toggle.waitFor();
  assert.equal(await toggle.getAttribute('aria-pressed'), 'true');
  await input.fill('Lance le flux');
  await input.press('Enter');
  await botTexts(page).filter({ hasText: 'second point' }).waitFor();
  const [request] = chatRequests(suite.session);
  assert.equal(request.path, `/lumentrix-workflow/apps/${WORKFLOW.llm_app_id}/query-executions`);
  assert.deepEqual(request.query, {});
  assert.match(request.headers.authorization, /^Bearer /);
  assert.equal(request.body.params.web_search, true);
  await context.close();
});

test('a public assistant is asked without Authorization', async () => {
  const { context, page, input } = await openChat(
    suite.browser,
    suite.session,
    `/${ORGANIZATION.slug}/app/${PUBLIC_APP.slug}`,
  );
  await input.fill('Bonjour');
  await input.press('Enter');
  await botTexts(page).filter({ hasText: 'second point' }).waitFor();
  const [request] = chatRequests(suite.session);
  assert.equal(request.path, `/lumentrix/apps/${PUBLIC_APP.llm_app_id}/query-executions`);
  assert.equal(request.headers.authorization, undefined);
  await context.close();
});

test('the web-search line shows alone, then beside the text, and goes at the end', async () => {
  const { context, page, input } = await openChat(suite.browser, suite.session, supportPath, {
    switches: { answer: 'webSearch', answerPace: '1500' },
  });
  await input.fill('Cherche sur le web');
  await input.press('Enter');
  const line = page.locator('.lmk-loading-message', { hasText: 'Web search in progress...' });
  await line.waitFor();
  assert.equal(await botTexts(page).count(), 0, 'the line alone');
  assert.match(await line.getAttribute('class'), /lmk-loading-message--pulse/);
  await botTexts(page).filter({ hasText: 'Les résultats' }).waitFor();
  assert.equal(await line.count(), 1, 'the line beside the text');
  await botTexts(page).filter({ hasText: 'de la recherche.' }).waitFor();
  await page.getByRole('button', { name: 'Copy' }).waitFor();
  assert.equal(await line.count(), 0, 'gone at the end');
  await context.close();
});

test('Stop on a stalled answer closes its connection and the input sends again', async () => {
  const { context, page, input } = await openChat(suite.browser, suite.session, supportPath, {
    switches: { answerEnd: 'stall' },
  });
  await input.fill('Une longue réponse');
  await input.press('Enter');
  await botTexts(page).filter({ hasText: 'second point' }).waitFor();
  await page.getByRole('button', { name: 'Stop' }).click();
  await waitFor(() => suite.session.sim.services.chat.streams().at(-1)?.closedByClient);
  await page.getByRole('button', { name: 'Stop' }).waitFor({ state: 'detached' });
  suite.session.sim.switches.clear();
  await input.fill('Encore une');
  await page.getByRole('button', { name: 'Send' }).click();
  await waitFor(() => chatRequests(suite.session).length === 2);
  await context.close();
});

test('a failure status keeps the question and says so under it, with no toast; "Send the question again" asks it once more', async () => {
  const { context, page, input } = await openChat(suite.browser, suite.session, supportPath, {
    switches: { chat: '500' },
  });
  await input.fill('Ça va casser');
  await input.press('Enter');
  const alert = page.getByRole('alert').filter({ hasText: 'No answer came' });
  await alert.waitFor();
  assert.match(await alert.textContent(), /refused the question \(status 500\)/);
  await humanTexts(page).filter({ hasText: 'Ça va casser' }).waitFor();
  await page.locator('.tvq-typing-indicator').waitFor({ state: 'detached' });
  assert.equal(await botTexts(page).count(), 0);
  assert.equal(await page.locator('.lmk-notifications > *').count(), 0);
  assert.equal(await page.getByRole('button', { name: 'Send', exact: true }).isDisabled(), true, 'empty input');
  suite.session.sim.switches.clear();
  await page.getByRole('button', { name: 'Send the question again' }).click();
  await botTexts(page).first().waitFor();
  await alert.waitFor({ state: 'detached' });
  const requests = chatRequests(suite.session);
  assert.equal(requests.length, 2);
  assert.equal(requests[1].body.query, 'Ça va casser');
  assert.deepEqual(await humanTexts(page).allTextContents(), ['Ça va casser'], 'the question shows once');
  await context.close();
});

test('a platform that cannot be reached is said under the question', async () => {
  const { context, page, input } = await openChat(suite.browser, suite.session, supportPath);
  await page.route(/\/query-executions(\?|$)/, (route) =>
    route.request().method() === 'POST' ? route.abort('connectionrefused') : route.fallback(),
  );
  await input.fill('Personne ?');
  await input.press('Enter');
  await page.getByRole('alert').filter({ hasText: 'the platform could not be reached' }).waitFor();
  await humanTexts(page).filter({ hasText: 'Personne ?' }).waitFor();
  await context.close();
});

test('an answer whose connection breaks keeps what arrived, says it was interrupted and gets its question asked again', async () => {
  const { context, page, input } = await openChat(suite.browser, suite.session, supportPath, {
    switches: { answerEnd: 'break' },
  });
  await input.fill('Coupée ?');
  await input.press('Enter');
  const alert = page.getByRole('alert').filter({ hasText: 'The answer was interrupted' });
  await alert.waitFor();
  await waitFor(() => suite.session.sim.services.chat.streams().at(-1)?.broken);
  const cut = await botTexts(page).first().textContent();
  assert.ok(cut.length > 0, 'what arrived stays');
  suite.session.sim.switches.clear();
  await page.getByRole('button', { name: 'Send the question again' }).click();
  await waitFor(() => chatRequests(suite.session).length === 2);
  await waitFor(async () => (await botTexts(page).count()) === 2);
  assert.equal(await botTexts(page).first().textContent(), cut);
  assert.deepEqual(await humanTexts(page).allTextContents(), ['Coupée ?', 'Coupée ?']);
  await context.close();
});

test('a refresh that fails sends the page to sign in; the same user gets back the unanswered question and the draft', async () => {
  const conversationPath = `/${ORGANIZATION.slug}/conversations/conv-2`;
  const { context, page, input } = await openChat(suite.browser, suite.session, conversationPath);
  await page.getByText('Réponse 2').waitFor();
  // The question is refused as unauthorised once the draft is typed; the refresh is then refused too.
  let typed;
  const draftTyped = new Promise((resolve) => (typed = resolve));
  await page.route(/\/query-executions\?is_stream_mode=true$/, async (route) => {
    await draftTyped;
    await route.fulfill({ status: 401, body: '{}' });
  });
  suite.session.sim.switches.set({ refresh: '400' });
  await input.fill('Sans réponse ?');
  await input.press('Enter');
  await humanTexts(page).filter({ hasText: 'Sans réponse ?' }).waitFor();
  await input.fill('Une seconde question tapée entre-temps');
  typed();
  // The identity server still knows the user and sends the page straight back.
  await page.waitForURL((url) => url.pathname === '/auth', { timeout: 15_000 });
  await page.unroute(/\/query-executions\?is_stream_mode=true$/);
  suite.session.sim.switches.clear();
  await page.waitForURL((url) => url.pathname === conversationPath, { timeout: 15_000 });
  const back = page.getByRole('textbox', { name: 'Message' });
  await back.waitFor({ timeout: 15_000 });
  assert.equal(await back.inputValue(), 'Une seconde question tapée entre-temps');
  await page.getByRole('alert').filter({ hasText: 'No answer came before the sign-in was renewed.' }).waitFor();
  assert.deepEqual(await humanTexts(page).allTextContents(), ['Question 1', 'Question 2', 'Sans réponse ?']);
  await page.getByRole('button', { name: 'Send the question again' }).click();
  await waitFor(() => chatRequests(suite.session).some((request) => request.body.query === 'Sans réponse ?'));
  await context.close();
});

test('a conversation of eight opened by its address shows its last five exchanges, oldest first', async () => {
  const { context, page } = await openChat(
    suite.browser,
    suite.session,
    `/${ORGANIZATION.slug}/conversations/conv-huit`,
  );
  await humanTexts(page).nth(4).waitFor();
  const request = suite.session.sim.log
    .list()
    .find((r) => r.path === '/lumentrix/conversations/conv-huit/query-executions');
  assert.deepEqual(request.query, { page: '1', size: '5' });
  assert.deepEqual(await humanTexts(page).allTextContents(), [
    'Question 4',
    'Question 5',
    'Question 6',
    'Question 7',
    'Question 8',
  ]);
  assert.deepEqual(await botTexts(page).allTextContents(), ['Réponse 5', 'Réponse 6', 'Réponse 7', 'Réponse 8']);
  await context.close();
});

// Last in the file: they leave requests open on the simulator (a hung one, one whose first frame
// waits a minute), and a later test's sign-in in the same browser was seen to stall behind them.
for (const [gap, switches] of [
  ['a request that never answers', { chatAnswer: 'hang' }],
  ['an answer whose first frame is slow', { firstFrameDelay: '60000' }],
]) {
  test(`${gap}: typing and Stop show, Enter sends nothing, and Stop closes the request`, async () => {
    const { context, page, input } = await openChat(suite.browser, suite.session, supportPath, { switches });
    const streams = () => suite.session.sim.services.chat.streams();
    const first = streams().length;
    await input.fill('Tu es là ?');
    await input.press('Enter');
    await waitFor(() => streams()[first]);
    await page.locator('.tvq-typing-indicator').waitFor();
    const stop = page.getByRole('button', { name: 'Stop' });
    await stop.waitFor();
    await input.fill('Encore ?');
    await input.press('Enter');
    assert.equal(await input.inputValue(), 'Encore ?\n', 'Enter makes a new line while the question waits');
    await stop.click();
    await waitFor(() => streams()[first].closedByClient);
    await stop.waitFor({ state: 'detached' });
    await page.locator('.tvq-typing-indicator').waitFor({ state: 'detached' });
    assert.equal(chatRequests(suite.session).length, 1);
    suite.session.sim.switches.clear();
    await page.getByRole('button', { name: 'Send' }).click();
    await waitFor(() => chatRequests(suite.session).length === 2);
    await context.close();
  });
}
