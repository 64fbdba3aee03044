// Personal and assistant documents of the real application against the simulator's document
// store: footer uploads through the file chooser, the panel's polling, enabling beyond the
// capacity, the reader, and the assistant upload limits.
import { beforeEach, test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { OWN_ORGANIZATION, TEST_USER } from '../../sim/src/testData.mjs';
import { browserSessionHooks, waitFor } from './auth-fixture/session.mjs';
import { afterLaterRequest } from './lib/harness.mjs';

const PERSONAL = '0f3c8a52-6b1d-4e97-a2c4-8d5e7f9b1a36';
const UPLOAD_PATH = '/datastore/v1/my-documents/upload';
const LIST_PATH = '/datastore/v1/my-documents';

let session;
let browser;
browserSessionHooks((started) => ({ session, browser } = started));
beforeEach(() => {
  session.reset();
  session.sim.services.datastore.clear();
});

async function open(path, { width = 1280 } = {}) {
  const context = await browser.newContext({ viewport: { width, height: 900 } });
  const page = await context.newPage();
  await page.goto(`${session.origin}${path}`);
  return { context, page };
}

/** Chooses `files` ({ name, mimeType, buffer }) in the chooser that clicking `trigger` opens. */
async function choose(page, trigger, files) {
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'), trigger.click()]);
  await chooser.setFiles(files);
}

const file = (name, text, mimeType = 'text/plain') => ({ name, mimeType, buffer: Buffer.from(text) });
const sha256 = (buffer) => createHash('sha256').update(buffer).digest('hex');
const toastTexts = (page) => page.locator('.tvq-notification').allTextContents();
const seedPersonal = (fields) =>
  session.sim.services.datastore.seed(
    fields.map((f) => ({ llm_app_id: PERSONAL, organization_id: OWN_ORGANIZATION.id, user_id: TEST_USER.id, ...f })),
  );

test('two files from the footer go as one multipart upload, open the panel, and a refused one is named', async () => {
  session.sim.switches.set({ refusedFile: 'refus.pdf' });
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/app/documents-perso`);
  const bytes = Buffer.from([0x25, 0x50, 0x44, 0x46, 0x00, 0xff, 0x0d, 0x0a, 0x2d, 0x2d]);
  await choose(page, page.getByRole('button', { name: 'Upload a file' }), [
    file('notes.txt', 'Première ligne\r\n--pas une limite'),
    { name: 'refus.pdf', mimeType: 'application/pdf', buffer: bytes },
  ]);
  await page.getByText('Context of the conversation').waitFor();
  const [upload] = await waitFor(() => {
    const found = session.requests(UPLOAD_PATH);
    return found.length > 0 && found;
  });
  assert.equal(session.requests(UPLOAD_PATH).length, 1);
  assert.equal(upload.query.llmAppId, PERSONAL);
  assert.match(upload.headers['content-type'], /^multipart\/form-data; boundary=/);
  assert.equal(upload.headers['x-tovra-organization-id'], OWN_ORGANIZATION.id);
  assert.equal(upload.headers['x-tovra-user-id'], TEST_USER.id);
  assert.deepEqual(
    upload.body.parts.map(({ name, filename, size, sha256: hash }) => ({ name, filename, size, hash })),
    [
      {
        name: 'documents',
        filename: 'notes.txt',
        size: Buffer.byteLength('Première ligne\r\n--pas une limite'),
        hash: sha256(Buffer.from('Première ligne\r\n--pas une limite')),
      },
      { name: 'documents', filename: 'refus.pdf', size: bytes.length, hash: sha256(bytes) },
    ],
  );
  const toasts = await waitFor(async () => {
    const texts = await toastTexts(page);
    return texts.some((t) => t.includes('refus.pdf')) && texts;
  });
  assert.ok(toasts.some((t) => t.includes('Documents being uploaded')));
  const errors = toasts.filter((t) => t.includes('Oops ! An error has occurred.'));
  assert.equal(errors.length, 1);
  assert.match(errors[0], /The following files were not uploaded:\s*refus\.pdf/);
  await page.locator('.lmk-documents__card', { hasText: 'notes.txt' }).getByText('Pending').waitFor();
  await context.close();
});

test('a forbidden extension and an upload answered 500 are told, the first with no request', async () => {
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/app/documents-perso`);
  const button = page.getByRole('button', { name: 'Upload a file' });
  await choose(page, button, [file('a.PDF', 'x')]);
  await page.getByText('This extension is not authorized').waitFor();
  assert.equal(session.requests(UPLOAD_PATH).length, 0);
  session.sim.switches.set({ documentsUpload: '500' });
  await choose(page, button, [file('a.pdf', 'x')]);
  await page.getByText('An unknown error occurred while uploading').waitFor();
  await context.close();
});

test('the panel reads while a document processes and stops once it is created', async () => {
  seedPersonal([
    { name: 'rapport.pdf', status: 'UPLOAD_PENDING', type: 'application/pdf', file_size: 2048, token_count: 10 },
  ]);
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/app/documents-perso`);
  await page.clock.install();
  await page.getByRole('button', { name: 'See documents panel' }).click();
  const card = page.locator('.lmk-documents__card', { hasText: 'rapport.pdf' });
  await card.getByText('Pending').waitFor();
  assert.equal(await card.getByRole('button', { name: 'Options' }).count(), 0);
  for (let step = 0; step < 4; step += 1) await page.clock.runFor(5_000);
  await card.getByText('Created').waitFor();
  const reads = session.requests(LIST_PATH).length;
  await page.clock.runFor(20_000);
  assert.equal(session.requests(LIST_PATH).length, reads);
  await context.close();
});

test('enabling beyond the capacity is refused, and the reader shows the text with no script', async () => {
  session.sim.switches.set({ documentTokenLimit: '1000' });
  seedPersonal([
    {
      name: 'long.txt',
      enabled: false,
      token_count: 5000,
      data: '# Titre\n\n<img src=x onerror="window.__ran=1">\n\n[lien](javascript:window.__ran=2)',
    },
  ]);
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/app/documents-perso`);
  await page.getByRole('button', { name: 'See documents panel' }).click();
  const card = page.locator('.lmk-documents__card', { hasText: 'long.txt' });
  await card.getByRole('button', { name: 'Options' }).click();
  await page.getByRole('menuitem', { name: 'Enable' }).click();
  await page.getByText('Error activating document').waitFor();
  await page.getByText('Maximum context size reached, please disable other documents to continue.').waitFor();
  await card.getByText('Disabled').waitFor();
  await card.getByRole('button', { name: 'Options' }).click();
  await page.getByRole('menuitem', { name: 'View the text' }).click();
  await page.locator('.lmk-markdown').getByText('Titre').waitFor();
  await page
    .locator('.lmk-markdown')
    .getByText('lien')
    .click()
    .catch(() => {});
  assert.equal(await page.evaluate(() => window.__ran), undefined);
  await page.getByRole('button', { name: 'Go back' }).click();
  await card.waitFor();
  await context.close();
});

test('the assistant upload keeps to 3 documents and names the uploaded ones as tags', async () => {
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/app/dossier-trois`);
  const button = page.locator('.lmk-main-footer__upload button');
  await choose(
    page,
    button,
    ['a', 'b', 'c', 'd'].map((n) => file(`${n}.txt`, n)),
  );
  await page.locator('.tvq-notification').getByText('The number of documents is limited to 3.').waitFor();
  await choose(page, button, [file('grand.txt', 'x'.repeat(11 * 1024 * 1024))]);
  await page.locator('.tvq-notification').getByText('The total size of documents is limited to 10 MB.').waitFor();
  await choose(page, button, [file('un.txt', '1'), file('deux.txt', '2')]);
  await page.getByRole('button', { name: 'Delete un.txt document' }).waitFor();
  await page.getByRole('button', { name: 'Delete deux.txt document' }).click();
  await waitFor(async () => (await page.getByRole('button', { name: 'Delete deux.txt document' }).count()) === 0);
  await context.close();
});

test('at 991 pixels the personal controls are one menu', async () => {
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/app/documents-perso`, { width: 991 });
  await page.getByRole('button', { name: "Assistant's options" }).click();
  await page.getByRole('menuitem', { name: 'Upload a file' }).waitFor();
  await page.getByRole('menuitem', { name: 'See documents panel' }).click();
  await page.getByText('Context of the conversation').waitFor();
  await context.close();
});

const openPanel = async (slug = 'documents-perso') => {
  const opened = await open(`/${OWN_ORGANIZATION.slug}/app/${slug}`);
  await opened.page.getByRole('button', { name: 'See documents panel' }).click();
  return opened;
};
const cardOf = (page, name) => page.locator('.lmk-documents__card', { hasText: name });
const dated = (count, fields = {}) =>
  Array.from({ length: count }, (_, index) => ({
    name: `doc-${String(index + 1).padStart(2, '0')}.txt`,
    created_at: new Date(Date.UTC(2026, 0, 1 + index)).toISOString(),
    ...fields,
  }));

test('a file over the organization limit is refused with no request; an upload answered after 16 s succeeds', async () => {
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/app/documents-perso`);
  const button = page.getByRole('button', { name: 'Upload a file' });
  const dir = await mkdtemp(join(tmpdir(), 'documents-'));
  const big = join(dir, 'big.txt');
  await writeFile(big, Buffer.alloc(25_000_001));
  await choose(page, button, [big]);
  await rm(dir, { recursive: true });
  await page.getByText('The size for a file is limited to 25MB.').waitFor();
  assert.equal(session.requests(UPLOAD_PATH).length, 0);
  session.sim.switches.set({ documentsUploadDelay: '16000' });
  await choose(page, button, [file('lent.txt', 'lent')]);
  await cardOf(page, 'lent.txt').waitFor({ timeout: 40_000 });
  await context.close();
});

test('an empty list is read once; an error shows its details, an expired document offers only Delete', async () => {
  const first = await openPanel();
  await first.page.clock.install();
  await first.page.getByText('No document uploaded yet.').waitFor();
  await first.page.clock.runFor(20_000);
  assert.equal(session.requests(LIST_PATH).length, 1);
  await first.context.close();

  seedPersonal([
    {
      name: 'casse.pdf',
      status: 'ERROR',
      error: { job_name: 'ANALYSING_JOB', error_code: 'ANALYSING_JOB_FILE_NOT_VALID', message: 'x' },
    },
    { name: 'vieux.txt', status: 'EXPIRED' },
    { name: '<b>etrange</b>.txt', status: 'ARCHIVED' },
  ]);
  const { context, page } = await openPanel();
  await cardOf(page, 'casse.pdf').getByRole('button', { name: 'See details' }).click();
  await page.getByText('Error details').waitFor();
  await page.getByText('The file is invalid.').waitFor();
  await cardOf(page, 'vieux.txt').getByText('Expired').waitFor();
  await cardOf(page, 'vieux.txt').getByRole('button', { name: 'Options' }).click();
  assert.deepEqual(await page.getByRole('menuitem').allTextContents(), ['Delete']);
  await page.keyboard.press('Escape');
  await cardOf(page, '<b>etrange</b>.txt').getByText('ARCHIVED').waitFor();
  await context.close();
});

test('disabling 12,000 of 30,000 tokens shows 18%; deleting the only document of page 2 shows page 1', async () => {
  seedPersonal([
    ...dated(9, { enabled: false }),
    { name: 'poids.txt', token_count: 12_000, created_at: '2026-02-01T00:00:00Z' },
    { name: 'reste.txt', token_count: 18_000, created_at: '2026-02-02T00:00:00Z' },
  ]);
  const { context, page } = await openPanel();
  const meter = page.getByRole('meter');
  await meter.getByText('30%').waitFor();
  await cardOf(page, 'poids.txt').getByRole('button', { name: 'Options' }).click();
  await page.getByRole('menuitem', { name: 'Disable' }).click();
  await meter.getByText('18%').waitFor();
  await page.getByRole('button', { name: 'Next page' }).click();
  const last = cardOf(page, 'doc-01.txt');
  await last.getByRole('button', { name: 'Options' }).click();
  await page.getByRole('menuitem', { name: 'Delete' }).click();
  await cardOf(page, 'reste.txt').waitFor();
  assert.equal(await cardOf(page, 'doc-01.txt').count(), 0);
  await context.close();
});

test('a page change during a held read of page 1 leaves page 2 shown', async () => {
  seedPersonal([...dated(10), { name: 'nouveau.txt', status: 'UPLOAD_PENDING', created_at: '2026-03-01T00:00:00Z' }]);
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/app/documents-perso`);
  await page.clock.install();
  await page.getByRole('button', { name: 'See documents panel' }).click();
  await cardOf(page, 'nouveau.txt').waitFor();
  session.sim.switches.set({ documentsListDelay: '2000' });
  const reads = session.requests(LIST_PATH).length;
  const heldAnswer = page.waitForResponse(
    (response) =>
      new URL(response.url()).pathname === LIST_PATH && new URL(response.url()).searchParams.get('page') === '1',
  );
  await page.clock.runFor(5_000);
  await waitFor(() => session.requests(LIST_PATH).length > reads);
  session.sim.switches.set({ documentsListDelay: null });
  await page.getByRole('button', { name: 'Next page' }).click();
  await cardOf(page, 'doc-01.txt').waitFor();
  // The held answer of page 1 has come, and the page has handled what it received before a later request.
  await (await heldAnswer).finished();
  await afterLaterRequest(page, session.sim.baseUrl);
  assert.equal(await cardOf(page, 'nouveau.txt').count(), 0);
  assert.equal(await cardOf(page, 'doc-01.txt').count(), 1);
  await context.close();
});

test('with 1 document the assistant chooser takes one file', async () => {
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/app/fiche-unique`);
  const [chooser] = await Promise.all([
    page.waitForEvent('filechooser'),
    page.locator('.lmk-main-footer__upload button').click(),
  ]);
  assert.equal(chooser.isMultiple(), false);
  await chooser.setFiles([file('seul.txt', 's')]);
  await page.getByRole('button', { name: 'Delete seul.txt document' }).waitFor();
  await context.close();
});

/** Holds the page's requests that `match` picks until `release` is called; counts them and how many were open at once. */
async function holdRequests(page, match) {
  let release;
  const held = new Promise((resolve) => (release = resolve));
  const seen = { count: 0, open: 0, most: 0, release };
  await page.route(match, async (route) => {
    seen.count += 1;
    seen.open += 1;
    seen.most = Math.max(seen.most, seen.open);
    await held;
    const response = await route.fetch();
    await route.fulfill({ response });
    seen.open -= 1;
  });
  return seen;
}

test('a list read that outlasts the 5 s pace is never overlapped, and the next follows its answer', async () => {
  seedPersonal([{ name: 'lent.pdf', status: 'UPLOAD_EXTRACTING' }]);
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/app/documents-perso`);
  await page.clock.install();
  const reads = await holdRequests(page, (url) => url.pathname === LIST_PATH);
  await page.getByRole('button', { name: 'See documents panel' }).click();
  await waitFor(() => reads.count === 1);
  for (let step = 0; step < 3; step += 1) await page.clock.runFor(5_000);
  assert.equal(reads.count, 1, 'no read while the first is on its way');
  reads.release();
  await cardOf(page, 'lent.pdf').getByText('Created').waitFor();
  assert.equal(reads.count, 2);
  assert.equal(reads.most, 1);
  await context.close();
});

test('a list read answered during a delete keeps the spinner; the delete goes once', async () => {
  seedPersonal([
    { name: 'garde.pdf', created_at: '2026-01-01T00:00:00Z' },
    { name: 'encours.pdf', status: 'UPLOAD_PENDING', created_at: '2026-01-02T00:00:00Z' },
  ]);
  const { context, page } = await open(`/${OWN_ORGANIZATION.slug}/app/documents-perso`);
  await page.clock.install();
  await page.getByRole('button', { name: 'See documents panel' }).click();
  const card = cardOf(page, 'garde.pdf');
  await card.getByRole('button', { name: 'Options' }).click();
  const deletes = await holdRequests(page, (url) => url.pathname.startsWith(`${LIST_PATH}/`));
  await page.getByRole('menuitem', { name: 'Delete' }).click();
  await waitFor(() => deletes.count === 1);
  // Each read moves the other document one step on: it is created at the second read from here.
  for (let step = 0; step < 2; step += 1) await page.clock.runFor(5_000);
  await cardOf(page, 'encours.pdf').getByText('Created').waitFor();
  assert.equal(await card.getByRole('button', { name: 'Options' }).count(), 0, 'no options while the delete runs');
  await card.getByRole('status').waitFor();
  deletes.release();
  await card.waitFor({ state: 'detached' });
  assert.equal(session.requests().filter((r) => r.method === 'DELETE').length, 1);
  await context.close();
});
