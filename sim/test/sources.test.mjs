import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ASSISTANTS } from '../src/assistantData.mjs';
import { OWN_ORGANIZATION } from '../src/testData.mjs';
import { PAGE_ORIGIN, signedInSuite } from './lib/flow.mjs';
import { waitFor } from './lib/waitFor.mjs';

const suite = signedInSuite();

const SUPPORT = ASSISTANTS.find((candidate) => candidate.chatConfig.slug === 'support-client').chatConfig;
const headers = {
  Origin: PAGE_ORIGIN,
  Authorization: `Bearer `,
  'Content-Type': 'application/json',
  'x-tovra-organization-id': OWN_ORGANIZATION.id,
};
const withToken = () => ({ ...headers, Authorization: `Bearer ${suite.accessToken}` });

/** Asks a question and reads the whole answer; resolves to its query execution id. */
async function answered(answer = 'sources') {
  suite.sim.switches.set({ answer, answerPace: 0 });
  const res = await fetch(
    `${suite.sim.baseUrl}/lumentrix/apps/${SUPPORT.llm_app_id}/query-executions?is_stream_mode=true`,
    {
      method: 'POST',
      headers: withToken(),
      body: JSON.stringify({ query: 'Sources ?' }),
    },
  );
  const text = await res.text();
  suite.sim.switches.clear();
  return /"queryId":"([^"]+)"/.exec(text)[1];
}

const execution = (id) => `${suite.sim.baseUrl}/lumentrix/apps/${SUPPORT.llm_app_id}/query-executions/${id}`;
const citations = (id) => fetch(`${execution(id)}/citations`, { method: 'POST', headers: withToken(), body: '{}' });
const citation = (id, number, position = 1) =>
  fetch(`${execution(id)}/sources/citations?source_number=${number}&source_position=${position}`, {
    headers: withToken(),
  });
const headersOf = (address) =>
  fetch(`${suite.sim.baseUrl}/files/v1/headers?url=${encodeURIComponent(address)}`, {
    headers: { Origin: PAGE_ORIGIN },
  });

test('an answer cites known sources; its citation list and the citation of a number', async () => {
  const id = await answered();
  const list = await (await citations(id)).json();
  assert.ok(Array.isArray(list) && list.length > 4);
  assert.equal(list[0].document_url, `${suite.sim.baseUrl}/source-pages/guide.html`);
  assert.deepEqual(await (await citation(id, 4)).json(), {
    document_title: 'Page protégée',
    document_url: `${suite.sim.baseUrl}/source-pages/protegee.html`,
    page_number: 12,
  });
  const unknown = await citation(id, 99);
  assert.equal(unknown.status, 200);
  assert.equal(await unknown.text(), '');
  assert.equal((await citations('no-such-execution')).status, 404);
  assert.equal((await fetch(`${execution(id)}/citations`, { method: 'POST', headers, body: '{}' })).status, 401);
});

test('the switches: citation list and citation statuses, a record in place of the list, an empty citation', async () => {
  const id = await answered();
  suite.sim.switches.set({ citations: '500', citation: '503' });
  assert.equal((await citations(id)).status, 500);
  assert.equal((await citation(id, 1)).status, 503);
  suite.sim.switches.set({ citations: 'invalid', citation: 'empty' });
  assert.ok(!Array.isArray(await (await citations(id)).json()));
  assert.equal(await (await citation(id, 1)).text(), '');
});

test('the file-header service reports the source pages as they are served, and knows no other address', async () => {
  const cases = [
    ['guide.html?q=a&b=2', { contentType: 'text/html; charset=utf-8' }],
    ['manuel.pdf', { contentType: 'application/pdf' }],
    ['protegee.html', { frameOptions: 'SAMEORIGIN', contentType: 'text/html' }],
    ['brut', {}],
  ];
  for (const [name, expected] of cases) {
    const address = `${suite.sim.baseUrl}/source-pages/${name}`;
    assert.deepEqual(await (await headersOf(address)).json(), expected, name);
    const page = await fetch(address);
    assert.equal(page.status, 200, name);
    assert.equal(page.headers.get('content-type') ?? undefined, expected.contentType, name);
    assert.equal(page.headers.get('x-frame-options') ?? undefined, expected.frameOptions, name);
  }
  assert.equal((await headersOf('https://exemple.test/page')).status, 404);
  assert.equal((await headersOf(`${suite.sim.baseUrl}/source-pages/absente.html`)).status, 404);
  const pdf = Buffer.from(await (await fetch(`${suite.sim.baseUrl}/source-pages/manuel.pdf`)).arrayBuffer()).toString(
    'latin1',
  );
  assert.match(pdf, /^%PDF-1\.4\n[\s\S]*%%EOF\n$/);
});

test('the header switch: a status, or no answer at all', async () => {
  const address = `${suite.sim.baseUrl}/source-pages/guide.html`;
  suite.sim.switches.set({ headers: '502' });
  assert.equal((await headersOf(address)).status, 502);
  suite.sim.switches.set({ headers: 'hang' });
  const headerReads = () => suite.sim.log.list().filter((r) => r.path === '/files/v1/headers').length;
  const readsBefore = headerReads();
  let answer = 'waiting';
  headersOf(address).then(
    () => (answer = 'answered'),
    () => {},
  );
  // The simulator has the request, and has answered one sent after it.
  await waitFor(() => headerReads() > readsBefore, { what: 'the header request' });
  assert.equal((await fetch(address)).status, 200);
  assert.equal(answer, 'waiting');
});

test('the framed page reports what it found', async () => {
  await fetch(`${suite.sim.baseUrl}/source-pages/report`, { method: 'POST', body: JSON.stringify({ isVelto: null }) });
  assert.deepEqual(suite.sim.services.files.reports().at(-1), { isVelto: null });
});
