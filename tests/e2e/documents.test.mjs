// A personal document uploaded from the real program, against the platform simulator: the
// footer's upload button opens WebKitGTK's own file dialog, a path typed there is chosen, and
// the file reaches the document store byte for byte with the desktop headers.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { OWN_ORGANIZATION, TEST_USER } from '../../sim/src/testData.mjs';
import { isConversationList } from '../../sim/test/lib/requestLog.mjs';
import {
  chooseInFileDialog,
  findWindow,
  moveFocusTo,
  pressKeys,
  resizeWindow,
  waitFor,
  waitForFocus,
  waitForNamed,
} from './desktop_app.mjs';
import { simulatorSuite } from './simulator_suite.mjs';

const program = process.env.DOCUMENTS_APP;
const focusTool = process.env.FOCUSED_ELEMENT;
const namesTool = process.env.ACCESSIBLE_NAMES;
// "Mes documents": a personal assistant, so its footer has the personal upload button.
const MY_DOCUMENTS = '4e8a1f63-c2b7-4d05-9e3a-7b6d0c1f8a29';
const DIALOG = 'Select Files';

// Binary content: NULs, high bytes, an é in UTF-8, lines that look like a part boundary, every byte.
const CONTENT = Buffer.concat([
  Buffer.from('%PDF-1.7\n'),
  Buffer.from([0x00, 0xff, 0xfe, 0x80, 0x0d, 0x0a, 0xc3, 0xa9, 0x00]),
  Buffer.from('\r\n------WebKitFormBoundary\r\n--\r\n'),
  Buffer.from(Array.from({ length: 256 }, (_, byte) => byte)),
]);

const suite = simulatorSuite();
let files;
before(() => {
  files = mkdtempSync(join(tmpdir(), 'velto-documents-'));
});
after(() => rmSync(files, { recursive: true, force: true }));

const isMyDocumentsPage = (r) => r.method === 'GET' && r.path === `/lumentrix/apps/${MY_DOCUMENTS}/documents`;
const isUpload = (r) => r.method === 'POST' && r.path === '/datastore/v1/my-documents/upload';
const desktopHeaders = (r) =>
  Object.fromEntries(Object.entries(r.headers).filter(([name]) => name.startsWith('x-tovra-desktop-')));
const sha256 = (buffer) => createHash('sha256').update(buffer).digest('hex');

test('a file chosen in the file dialog of the program is uploaded with its exact bytes', async () => {
  const path = join(files, 'releve.pdf');
  writeFileSync(path, CONTENT);
  const app = suite.startApp(program);
  const pid = app.child.pid;
  try {
    const list = await waitFor(() => suite.requests().find(isConversationList), {
      timeout: 60_000,
      what: 'the conversation list request',
    });
    const window = await waitFor(() => findWindow(), { what: 'the window' });
    resizeWindow(window, 1200, 900);

    // The chat input takes the focus on each page; the navigation and the footer are behind it
    // (the footer's document controls come with a script piece of their own, after the input).
    await waitForFocus(focusTool, pid, 'Message');
    await waitForNamed(namesTool, pid, 'Mes documents');
    await moveFocusTo(window, focusTool, pid, 'Mes documents');
    pressKeys(window, 'Return');
    await waitFor(() => suite.requests().find(isMyDocumentsPage), { what: 'the page of "Mes documents"' });
    await waitForFocus(focusTool, pid, 'Message');
    await waitForNamed(namesTool, pid, 'Upload a file');
    await moveFocusTo(window, focusTool, pid, 'Upload a file');
    pressKeys(window, 'Return');
    const dialog = await waitFor(() => findWindow(DIALOG), { what: 'the file dialog' });
    assert.equal(suite.requests().filter(isUpload).length, 0);

    await chooseInFileDialog(dialog, DIALOG, path);
    const upload = await waitFor(() => suite.requests().find(isUpload), { what: 'the upload request' });
    assert.equal(upload.query.llmAppId, MY_DOCUMENTS);
    assert.match(upload.headers['content-type'], /^multipart\/form-data; boundary=/);
    assert.match(upload.headers.authorization, /^Bearer /);
    assert.equal(upload.headers['x-tovra-organization-id'], OWN_ORGANIZATION.id);
    assert.equal(upload.headers['x-tovra-user-id'], TEST_USER.id);
    assert.equal(upload.headers['x-tovra-desktop-version'], '2.2.3');
    assert.equal(upload.headers['x-tovra-desktop-os-name'], 'linux');
    assert.equal(upload.headers['x-tovra-desktop-os-type'], 'Linux');
    assert.deepEqual(desktopHeaders(upload), desktopHeaders(list), 'the same desktop headers as the other requests');
    assert.deepEqual(upload.body.parts, [
      {
        name: 'documents',
        filename: 'releve.pdf',
        type: 'application/pdf',
        size: CONTENT.length,
        sha256: sha256(CONTENT),
      },
    ]);
    assert.equal(suite.requests().filter(isUpload).length, 1);

    // The panel that opened reads the list until the document has been processed.
    await waitFor(() => suite.sim.services.datastore.documents()[0]?.status === 'CREATED', {
      timeout: 60_000,
      what: 'the document processed',
    });
    const [document] = suite.sim.services.datastore.documents();
    assert.equal(document.name, 'releve.pdf');
    assert.equal(document.file_size, CONTENT.length);
    assert.equal(document.llm_app_id, MY_DOCUMENTS);

    pressKeys(window, 'ctrl+q');
    assert.equal(await app.exited, 0);
  } finally {
    await app.stop();
  }
});
