import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { join } from 'node:path';
import { BUILD_DIR, serveBuild } from './lib/harness.mjs';
import { startBrowserSession } from './auth-fixture/session.mjs';

const indexHtml = await readFile(join(BUILD_DIR, 'index.html'), 'utf8');

let server;
let browser;
let session;
let stop;
before(async () => {
  ({ session, browser, stop } = await startBrowserSession());
  server = await serveBuild({
    routes: {
      // Like the desktop program: "/env.js" is answered with the page document itself.
      '/env.js': { type: 'text/html', body: indexHtml },
    },
  });
});
after(async () => {
  await server?.close();
  await stop?.();
});

// A stored session of the production stage, so that the start finds one instead of leaving for
// the identity server; the profile names a member of one organisation with the chat role, and
// every other request of the production hosts gets an empty answer.
const claims = Buffer.from(JSON.stringify({ exp: 4102444800, sub: 'u-1', organizationId: 'o-1' })).toString(
  'base64url',
);
const SESSION = { accessToken: `e30.${claims}.c2ln`, refreshToken: 'r', idToken: 'i' };
const PROFILE = { organization: { id: 'o-1', slug: 'acme', name: 'Acme' }, roles: { 'lumentrix-platform': ['chat'] } };
async function withSession(context) {
  await context.addInitScript((tokens) => {
    localStorage.setItem('tokens', JSON.stringify(tokens));
    window.__session = tokens;
  }, SESSION);
  await context.route(/^https:\/\/[^/]*tovra\.example\//, (route) => {
    const isProfile = new URL(route.request().url()).pathname.endsWith('/v1/users/me');
    route.fulfill({
      status: 200,
      contentType: 'application/json',
      headers: { 'Access-Control-Allow-Origin': '*', 'Access-Control-Allow-Headers': '*' },
      body: JSON.stringify(isProfile ? PROFILE : {}),
    });
  });
}

async function open(path, { locale = 'en-US', initScript, envScript } = {}) {
  const context = await browser.newContext({ locale });
  await withSession(context);
  if (initScript) await context.addInitScript(initScript);
  if (envScript) {
    await context.route('**/env.js', (route) => route.fulfill({ contentType: 'text/javascript', body: envScript }));
  }
  return { ...(await openWatched(context, `${server.origin}${path}`)), context };
}

/** A new page of `context` at `url`, with the errors it throws and the paths it is answered, as they come. */
async function openWatched(context, url) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  const paths = [];
  page.on('response', (r) => paths.push(new URL(r.url()).pathname));
  await page.goto(url);
  return { page, errors, paths };
}

test('the entry page holds its elements in order', () => {
  const order = [
    /^<!doctype html>/i,
    /<html lang="fr">/,
    /<meta charset="utf-8"/,
    /<meta name="viewport" content="width=device-width,initial-scale=1"/,
    /<link rel="icon" type="image\/png" href="\/favicon.png" sizes="16x16"/,
    /<script src="\/env.js"><\/script>/,
    /<title>Tovra<\/title>/,
    /<link rel="icon" href="\/favicon.png"/,
    /<script type="module"[^>]* src="\/js\/main\.[\w-]+\.js"><\/script>/,
    /<link rel="stylesheet"[^>]* href="\/styles\/main\.[\w-]+\.css">/,
    /<body>\s*<div id="root"><\/div>\s*<\/body>/,
  ];
  let at = 0;
  for (const pattern of order) {
    const match = pattern.exec(indexHtml.slice(at));
    assert.ok(match, `${pattern} after position ${at}`);
    at += match.index + match[0].length;
  }
});

/** A page of the build served against the simulator, whose sign-in is automatic. */
async function openWithSimulator(path, initScript) {
  const context = await browser.newContext();
  if (initScript) await context.addInitScript(initScript);
  return { ...(await openWatched(context, `${session.origin}${path}`)), context };
}

test('the start page loads the main script, a lazy screen and the style sheet', async () => {
  session.reset();
  const { page, context, errors, paths } = await openWithSimulator('/');
  await page.locator('main.tvq-main').waitFor({ state: 'attached', timeout: 15_000 });
  assert.ok(
    paths.some((p) => /^\/js\/main\.[\w-]+\.js$/.test(p)),
    paths.join(' '),
  );
  assert.ok(
    paths.some((p) => /^\/js\/\d+\.[\w-]+\.js$/.test(p)),
    paths.join(' '),
  );
  assert.ok(
    paths.some((p) => /^\/styles\/main\.[\w-]+\.css$/.test(p)),
    paths.join(' '),
  );
  assert.deepEqual(errors, []);
  await context.close();
});

test('an "/env.js" answered with the page document is no script; the page still starts', async () => {
  const { page, context, errors } = await open('/a/b/c/d');
  await page.getByText('URL is invalid').waitFor();
  assert.deepEqual(await page.evaluate(() => window.env), {});
  assert.equal(errors.filter((e) => !/Unexpected token/.test(e)).length, 0, errors.join('\n'));
  await context.close();
});

describe('unknown addresses', () => {
  for (const path of ['/a/b/c/d', '/auth/']) {
    test(`${path} shows the not-found page`, async () => {
      const { page, context } = await open(path);
      await page.getByText('URL is invalid').waitFor();
      assert.equal(await page.locator('.tvq-full-screen-message h2').textContent(), 'Oops, an error occurred');
      await context.close();
    });
  }
});

describe('language', () => {
  for (const [locale, lang, text] of [
    ['fr-CA', 'fr-FR', "L'URL est invalide"],
    ['en-GB', 'en-US', 'URL is invalid'],
    ['de-DE', 'en-US', 'URL is invalid'],
  ]) {
    test(`${locale} gives ${lang}`, async () => {
      const { page, context } = await open('/x/y/z/w', { locale });
      await page.getByText(text).waitFor();
      assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
      assert.equal(await page.title(), 'Tovra Lumentrix Chat');
      await context.close();
    });
  }
});

describe('malformed window.env', () => {
  // Not an object: the production stage. An unknown stage: no configuration, so no sign-in.
  for (const [envScript, text] of [
    ['window.env = "local";', 'URL is invalid'],
    ['window.env = null;', 'URL is invalid'],
    ['window.env = { APP_ENV: 42 };', 'Impossible to connect'],
  ]) {
    test(envScript, async () => {
      const { page, context, errors } = await open('/a/b/c/d', { envScript });
      await page.getByText(text).waitFor();
      assert.deepEqual(errors, []);
      await context.close();
    });
  }
});

test('in desktop mode each page load asks get_app_data once and restores the stored session', async () => {
  const { page, context, errors } = await open('/', {
    initScript: () => {
      window.isVelto = true;
      window.__calls = [];
      window.__VELTO_INTERNALS__ = {
        invoke: async (cmd, args) => {
          window.__calls.push([cmd, args]);
          const { accessToken, refreshToken, idToken } = window.__session;
          return cmd === 'get_tokens'
            ? { access_token: accessToken, refresh_token: refreshToken, id_token: idToken }
            : null;
        },
      };
    },
  });
  const profileAnswered = () =>
    page.waitForResponse((r) => new URL(r.url()).pathname.endsWith('/v1/users/me') && r.request().method() === 'GET');
  // With a stored set that is still valid: no refresh, the same set saved again, then the profile.
  const startCalls = [
    ['get_app_data', {}],
    ['get_tokens', {}],
    ['save_tokens', SESSION],
  ];
  let profile = profileAnswered();
  assert.equal((await profile).request().headers().authorization, `Bearer ${SESSION.accessToken}`);
  assert.deepEqual(await page.evaluate(() => window.__calls), startCalls);

  profile = profileAnswered();
  await page.reload();
  await profile;
  assert.deepEqual(await page.evaluate(() => window.__calls), startCalls);
  assert.equal(errors.filter((e) => !/Unexpected token/.test(e)).length, 0, errors.join('\n'));
  await context.close();
});

test('in desktop mode the page starts with the native bridge stubbed', async () => {
  session.reset();
  // The vault keeps the saved tokens in the page's local storage across the sign-in's navigations.
  const { page, context, errors } = await openWithSimulator('/', () => {
    window.isVelto = true;
    window.__VELTO_INTERNALS__ = {
      invoke: async (cmd, args) => {
        if (cmd === 'save_tokens') localStorage.setItem('vault', JSON.stringify(args));
        if (cmd !== 'get_tokens') return null;
        const saved = JSON.parse(localStorage.getItem('vault') ?? '{}');
        return {
          access_token: saved.accessToken ?? null,
          refresh_token: saved.refreshToken ?? null,
          id_token: saved.idToken ?? null,
        };
      },
    };
  });
  await page.locator('main.tvq-main').waitFor({ state: 'attached', timeout: 15_000 });
  assert.deepEqual(errors, []);
  await context.close();
});

for (const stage of ['after the sign-in', 'at a start with a stored session']) {
  test(`in desktop mode a session that save_tokens cannot store ${stage} shows its reason and a retry, not a spinner`, async () => {
    session.reset();
    const { page, context } = await openWithSimulator('/', () => {
      window.isVelto = true;
      window.__VELTO_INTERNALS__ = {
        invoke: async (cmd, args) => {
          if (cmd === 'save_tokens') {
            if (localStorage.getItem('full') !== 'no') throw 'No space left on device (os error 28)';
            localStorage.setItem('vault', JSON.stringify(args));
          }
          if (cmd !== 'get_tokens') return null;
          const saved = JSON.parse(localStorage.getItem('vault') ?? '{}');
          return {
            access_token: saved.accessToken ?? null,
            refresh_token: saved.refreshToken ?? null,
            id_token: saved.idToken ?? null,
          };
        },
      };
    });
    if (stage !== 'after the sign-in') {
      // A first start stores the session; the disk is then full at the next start.
      await page.evaluate(() => localStorage.setItem('full', 'no'));
      await page.reload();
      await page.locator('main.tvq-main').waitFor({ state: 'attached', timeout: 15_000 });
      await page.evaluate(() => localStorage.removeItem('full'));
      await page.reload();
    }
    await page.getByText('Your session could not be saved').waitFor({ timeout: 15_000 });
    await page.getByText('No space left on device (os error 28)', { exact: false }).waitFor();
    assert.equal(await page.locator('.lmk-spinner-overlay').count(), 0, 'no spinner');
    const signIns = session.requests('/realms/tovra-local/protocol/openid-connect/auth').length;
    await page.evaluate(() => localStorage.setItem('full', 'no'));
    await page.getByRole('button', { name: 'Try again' }).click();
    await page.locator('main.tvq-main').waitFor({ state: 'attached', timeout: 15_000 });
    assert.ok(await page.evaluate(() => localStorage.getItem('vault')), 'the set is stored');
    assert.equal(
      session.requests('/realms/tovra-local/protocol/openid-connect/auth').length,
      signIns,
      'no new sign-in',
    );
    await context.close();
  });
}

test('a screen whose script cannot load shows the unexpected-error notification', async () => {
  const context = await browser.newContext();
  await withSession(context);
  const page = await context.newPage();
  await page.route(/\/js\/(?!main\.)\d+\.[\w-]+\.js$/, (route) => route.abort());
  await page.goto(`${server.origin}/`);
  await page.getByText('Oops ! An error has occurred.').waitFor();
  await page.getByText('We are working as quickly as possible to resolve the problem.').waitFor();
  await context.close();
});
