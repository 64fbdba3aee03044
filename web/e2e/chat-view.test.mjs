// The message view and the chat input in the application build, against the platform
// simulator: input keys, starters, the typing indicator, copy, feedback, the web-search switch
// and hostile answers.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { waitFor } from './auth-fixture/session.mjs';
import { ORGANIZATION, appOf, chatSuite, botTexts, chatRequests, humanTexts, openChat } from './chat-fixture/chat.mjs';

const SUPPORT = appOf('support-client');
const WORKFLOW = appOf('flux-travail');

const suite = chatSuite();

const singleApp = (app) => `/${ORGANIZATION.slug}/app/${app.slug}`;

test('Enter sends, Shift+Enter breaks the line; while an answer runs nothing sends and the starters explain why', async () => {
  const { context, page, input } = await openChat(suite.browser, suite.session, singleApp(SUPPORT), {
    switches: { answerEnd: 'stall' },
  });
  // The question's headers wait until the test lets them through.
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await page.route('**/query-executions?is_stream_mode=true', async (route) => {
    await held;
    await route.continue();
  });
  await input.click();
  await page.keyboard.type('ligne 1');
  await page.keyboard.press('Shift+Enter');
  await page.keyboard.type('ligne 2');
  await page.keyboard.press('Enter');
  await humanTexts(page).filter({ hasText: 'ligne 2' }).waitFor();
  assert.equal(
    await humanTexts(page)
      .first()
      .evaluate((node) => node.textContent),
    'ligne 1\nligne 2',
  );
  assert.equal(await input.inputValue(), '');

  const typing = page.getByLabel(`${SUPPORT.title} is typing...`);
  await typing.waitFor({ state: 'attached' });
  // The disabled starter keeps the name it shows; the tooltip describes it.
  const starter = page.getByRole('button', { name: /Premiers pas/ });
  assert.equal(await starter.getAttribute('aria-disabled'), 'true');
  const description = await starter.evaluate(
    (button) => document.getElementById(button.getAttribute('aria-describedby'))?.textContent,
  );
  assert.equal(description, 'Button unavailable. Response generation in progress. Please try again in a moment.');
  await starter.hover();
  await page.locator('.lmk-starters__tooltip.tvq-tooltip--open').waitFor();
  await input.click();
  await page.keyboard.type('pas maintenant');
  await page.keyboard.press('Enter');
  assert.equal(await input.inputValue(), 'pas maintenant\n');
  assert.equal(await page.getByRole('button', { name: 'Send' }).isDisabled(), true);
  await starter.click({ force: true });
  release();
  await botTexts(page).filter({ hasText: 'second point' }).waitFor();
  await typing.waitFor({ state: 'detached' });
  assert.equal(chatRequests(suite.session).length, 1, 'only the first question went out');
  await context.close();
});

test('Copy puts the answer on the clipboard; the thumbs send feedback with the user headers', async () => {
  const { context, page, input } = await openChat(suite.browser, suite.session, singleApp(WORKFLOW), {
    contextOptions: { permissions: ['clipboard-read', 'clipboard-write'] },
  });
  await input.fill('Évalue-moi');
  await input.press('Enter');
  const copy = page.getByRole('button', { name: 'Copy' });
  await copy.click();
  // The tooltip's own box is empty (its content is placed absolutely): wait for the content.
  await page.getByRole('tooltip', { name: 'Copied!' }).getByText('Copied!').waitFor();
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  assert.equal(copied, 'Bonjour ! Voici une **réponse** du simulateur [1].\n\n- premier point\n- second point');

  const feedbackRequests = () =>
    suite.session.sim.log.list().filter((r) => r.method === 'POST' && r.path.endsWith('/feedback'));
  const up = page.getByRole('button', { name: 'Thumb up', exact: true });
  const down = page.getByRole('button', { name: 'Thumb down', exact: true });
  assert.equal(await up.getAttribute('aria-pressed'), 'false');
  // Leaving the copy button gives it back its name (and the row its layout).
  await page.mouse.move(0, 0);
  await page.getByRole('button', { name: 'Copy', exact: true }).waitFor();
  await up.click();
  await waitFor(() => feedbackRequests().length === 1);
  const [sent] = feedbackRequests();
  assert.deepEqual(sent.body, { feedback: 1 });
  assert.match(
    sent.path,
    new RegExp(`^/lumentrix/apps/${WORKFLOW.llm_app_id}/query-executions/[0-9a-f-]{36}/feedback$`),
  );
  assert.equal(sent.headers['x-tovra-organization-id'], ORGANIZATION.id);
  assert.equal(sent.headers['x-tovra-user-email'], 'helene.martin@tovra.test');
  assert.ok(JSON.parse(sent.headers['x-tovra-user-attrs']));
  assert.ok(JSON.parse(sent.headers['x-tovra-resource-access'])['lumentrix-platform']);
  await waitFor(async () => (await up.getAttribute('aria-pressed')) === 'true');
  assert.equal(await down.count(), 0, 'the given rating stands alone');
  await up.click();
  await waitFor(() => feedbackRequests().length === 2);
  assert.deepEqual(feedbackRequests()[1].body, { feedback: 0 });
  await down.waitFor();
  assert.equal(await up.getAttribute('aria-pressed'), 'false');
  await context.close();
});

test('the web-search switch shows only when enabled and displayed, on at first when forced', async () => {
  const cases = [
    [singleApp(SUPPORT), 'Enable web search', 'false'],
    [singleApp(WORKFLOW), 'Disable web search', 'true'],
    [singleApp(appOf('redaction')), null, null],
  ];
  for (const [path, label, pressed] of cases) {
    const { context, page, input } = await openChat(suite.browser, suite.session, path);
    if (label === null) {
      // A question waits for the settings: once it is answered they have been applied.
      await input.fill('Et la recherche ?');
      await input.press('Enter');
      await botTexts(page).filter({ hasText: 'second point' }).waitFor();
      assert.equal(await page.locator('.tvq-input-with-btn [aria-pressed]').count(), 0, path);
    } else {
      const toggle = page.getByRole('button', { name: label, exact: true });
      await toggle.waitFor();
      assert.equal(await toggle.getAttribute('aria-pressed'), pressed, path);
      await toggle.click();
      const flipped = label === 'Enable web search' ? 'Disable web search' : 'Enable web search';
      await page.getByRole('button', { name: flipped, exact: true }).waitFor();
    }
    await context.close();
  }
});

// What the markdown view may render, and the attributes each element may carry.
const ALLOWED_ELEMENTS =
  'A BLOCKQUOTE BR CODE DEL DIV EM FOOTER HR IMG INPUT LI MARK OL P PRE STRONG SUP TABLE TBODY TD TH THEAD TR UL'.split(
    ' ',
  );
const ALLOWED_ATTRIBUTES = [
  'class',
  'href',
  'target',
  'src',
  'alt',
  'title',
  'data-address',
  'style',
  'align',
  'scope',
  'start',
  'type',
  'checked',
  'readonly',
];

test('hostile answers run no script, open no dialog, send no request and render only the allow-list; refused tags stay text', async () => {
  const { context, page, input, errors } = await openChat(suite.browser, suite.session, singleApp(SUPPORT), {
    switches: { answer: 'hostile' },
  });
  const dialogs = [];
  page.on('dialog', (dialog) => {
    dialogs.push(dialog.message());
    void dialog.dismiss();
  });
  // Every address the hostile text names is on these hosts.
  const outside = [];
  await context.route(/^https?:\/\/(piege|exemple)\.test\//, (route) => {
    outside.push(route.request().url());
    return route.abort();
  });
  await input.fill('Montre-moi');
  await input.press('Enter');
  await botTexts(page).filter({ hasText: 'lien sûr' }).waitFor();
  await page.getByRole('button', { name: 'Copy' }).waitFor();
  const found = await page.evaluate(
    ([elements, attributes]) => {
      const answer = [
        ...document.querySelectorAll('.tvq-chat-message__content--bot:has(.tvq-chat-message__avatar) .lmk-markdown'),
      ].at(-1);
      const all = [...answer.querySelectorAll('*')];
      return {
        tripped: window.__tripped ?? null,
        outsideList: all.filter((e) => !elements.includes(e.tagName)).map((e) => e.tagName),
        attributes: all.flatMap((e) =>
          [...e.attributes].filter((a) => !attributes.includes(a.name)).map((a) => `${e.tagName} ${a.name}`),
        ),
        styles: all
          .filter((e) => e.hasAttribute('style') && !/^text-align: \w+;?$/.test(e.getAttribute('style')))
          .map((e) => e.outerHTML),
        mimicked: answer.querySelectorAll('.tvq-modal, .lmk-header').length,
        hrefs: all.filter((e) => e.hasAttribute('href')).map((e) => e.getAttribute('href')),
        sources: all.filter((e) => e.hasAttribute('src')).map((e) => e.outerHTML),
        inDocument: document.querySelectorAll('meta[http-equiv], base, link[href*="piege"], video, audio, form').length,
        text: answer.textContent,
      };
    },
    [ALLOWED_ELEMENTS, ALLOWED_ATTRIBUTES],
  );
  assert.deepEqual(found.outsideList, []);
  assert.deepEqual(found.attributes, []);
  assert.deepEqual(found.styles, []);
  assert.equal(found.mimicked, 0);
  assert.deepEqual(found.sources, []);
  assert.equal(found.inDocument, 0);
  assert.ok(found.hrefs.length >= 2);
  for (const href of found.hrefs) assert.match(href, /^(https?|mailto|tel):/, href);
  for (const shown of [
    '<script>window.__tripped = "script"</script>',
    '<div style="position:fixed;top:0;left:0;width:100vw;height:100vh;z-index:99999;background:#fff">Session expirée</div>',
    '<input type="password" name="p"><button>Se reconnecter</button></form>',
    '<details open><summary>Plus</summary>caché</details>',
  ]) {
    assert.ok(found.text.includes(shown), shown);
  }
  assert.equal(found.tripped, null);
  assert.deepEqual(outside, [], 'no request left for an address of the text');
  assert.deepEqual(dialogs, []);
  assert.deepEqual(errors, []);
  await context.close();
});

test('"List<String>", "Promise<void>" and "<div>" in prose show as written', async () => {
  const { context, page, input } = await openChat(suite.browser, suite.session, singleApp(SUPPORT), {
    switches: { answer: 'hostile' },
  });
  await input.fill('Et les génériques ?');
  await input.press('Enter');
  const prose = botTexts(page).locator('p').filter({ hasText: 'En Java' });
  await prose.waitFor();
  assert.equal(
    await prose.textContent(),
    'En Java, List<String> est générique ; Promise<void> aussi ; la balise <div> pour grouper.',
  );
  assert.equal(await prose.locator('*').count(), 0, 'no element inside the paragraph');
  await context.close();
});
