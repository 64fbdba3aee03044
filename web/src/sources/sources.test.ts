import { describe, expect, it, vi } from 'vitest';
import { fakeApi, type FakeAnswer, type FakeRequest, testStore } from '../app/test-utils/testServices';
import { canShowInPanel, withDisplayModes } from './displayModes';
import { groupSources } from './sourceNames';
import { getCitation, getSources } from './sourcesOperations';
import { selectSourceEntry } from './sourcesSlice';

describe('groupSources', () => {
  it.each([
    [
      'alike titles join, pages sort as numbers, the first address stays',
      [
        { document_title: 'Guide', document_url: 'https://a.test/1', chunk_page_start: 9, chunk_page_end: 10 },
        { document_title: 'Guide', document_url: 'https://a.test/2', chunk_page_start: 3, chunk_page_end: 4 },
        { document_title: 'Guide', chunk_page_start: 7, chunk_page_end: 8 },
      ],
      [{ name: 'Guide', url: 'https://a.test/1', pages: [3, 4, 7, 8, 9, 10] }],
    ],
    [
      'a start page alone, a zero page and odd values add none',
      [
        { document_title: 'A', chunk_page_start: 3 },
        { document_title: 'A', chunk_page_start: 0, chunk_page_end: 4 },
        { document_title: 'A', chunk_page_start: 'x', chunk_page_end: 5 },
        { document_title: 'A', chunk_page_start: -1, chunk_page_end: 5 },
        { document_title: 'A', chunk_page_start: '2', chunk_page_end: '2' },
      ],
      [{ name: 'A', pages: [2] }],
    ],
    [
      'title before name before address; nothing to name it by leaves a source out',
      [
        { document_title: 'T', document_name: 'n', document_url: 'https://a.test/t' },
        { document_name: 'n', web_search_url: 'https://w.test/n' },
        { document_url: 'https://a.test/u', web_search_url: 'https://w.test/u' },
        { web_search_url: 'https://w.test/only' },
        { document_title: '', chunk_page_start: 1, chunk_page_end: 2 },
        null,
      ],
      [
        { name: 'T', url: 'https://a.test/t', pages: [] },
        { name: 'n', url: 'https://w.test/n', pages: [] },
        { name: 'https://a.test/u', url: 'https://a.test/u', pages: [] },
        { name: 'https://w.test/only', url: 'https://w.test/only', pages: [] },
      ],
    ],
  ])('%s', (_, sources, groups) => {
    expect(groupSources(sources as never)).toEqual(groups);
  });
});

describe('canShowInPanel', () => {
  it.each([
    [{ frameOptions: 'SAMEORIGIN', contentType: 'text/html' }, false],
    [{ frameOptions: 'DENY', contentType: 'text/html' }, false],
    [{ frameOptions: 'sameorigin', contentType: 'text/html' }, true],
    [{ contentType: 'application/pdf' }, true],
    [{ contentType: 'text/html; charset=utf-8' }, true],
    [{ contentType: 'image/png' }, false],
    [{ contentType: 'TEXT/HTML' }, false],
  ])('%j gives %s', (headers, expected) => {
    expect(canShowInPanel(headers)).toBe(expected);
  });

  it('cannot judge an answer without content type', () => {
    expect(() => canShowInPanel({ frameOptions: 'ALLOWALL' })).toThrow();
  });
});

/** A files service answering per address, with the requests it saw. */
function filesService(answers: Record<string, { status?: number; body?: unknown; delayMs?: number } | 'hang'>) {
  const fetch = vi.fn(async (input: RequestInfo | URL, init?: RequestInit) => {
    const url = new URL(String(input)).searchParams.get('url') ?? '';
    const answer = answers[url];
    if (answer === 'hang' || answer === undefined) {
      return new Promise<Response>((_, reject) =>
        init?.signal?.addEventListener('abort', () => reject(new Error('aborted'))),
      );
    }
    if (answer.delayMs) await new Promise((resolve) => setTimeout(resolve, answer.delayMs));
    return new Response(JSON.stringify(answer.body ?? {}), { status: answer.status ?? 200 });
  });
  return { fetch: fetch as unknown as typeof globalThis.fetch, calls: fetch.mock.calls };
}

describe('withDisplayModes', () => {
  it('keeps the order when the checks answer in reverse, and judges each answer', async () => {
    const { fetch } = filesService({
      'https://a.test/1': { body: { contentType: 'application/pdf' }, delayMs: 30 },
      'https://a.test/2': { body: { frameOptions: 'SAMEORIGIN', contentType: 'text/html' }, delayMs: 20 },
      'https://a.test/3': { body: {}, delayMs: 10 },
      'https://a.test/4': { status: 500, body: { contentType: 'text/html' } },
    });
    const elements = ['1', '2', '3', '4'].map((n) => ({ name: n, url: `https://a.test/${n}` }));
    const modes = await withDisplayModes(elements, { fetch, filesHost: 'https://files.test' });
    expect(modes.map((e) => [e.name, e.displayMode])).toEqual([
      ['1', 'panel'],
      ['2', 'link'],
      ['3', 'link'],
      ['4', 'link'],
    ]);
  });

  it.each([
    [undefined, 'text'],
    ['relative/page.html', 'text'],
    ['javascript:alert(1)', 'text'],
    ['data:text/html,x', 'text'],
    ['file:///etc/passwd', 'text'],
    ['mailto:aide@tovra.test', 'link'],
    ['tel:+33100000000', 'link'],
  ])('%s gives %s without a request', async (url, mode) => {
    const { fetch, calls } = filesService({});
    const [element] = await withDisplayModes([{ url }], { fetch, filesHost: 'https://files.test' });
    expect(element.displayMode).toBe(mode);
    expect(calls).toHaveLength(0);
  });

  it('sends the address as one encoded query value and counts a check unanswered after the time-out as failed', async () => {
    vi.useFakeTimers();
    try {
      const { fetch, calls } = filesService({ 'https://a.test/p?x=1&y=2#f': 'hang' });
      const result = withDisplayModes([{ url: 'https://a.test/p?x=1&y=2#f' }], {
        fetch,
        filesHost: 'https://files.test',
      });
      await vi.advanceTimersByTimeAsync(14_999);
      let settled = false;
      void result.then(() => (settled = true));
      await vi.advanceTimersByTimeAsync(0);
      expect(settled).toBe(false);
      await vi.advanceTimersByTimeAsync(1);
      expect((await result)[0].displayMode).toBe('link');
      expect(String(calls[0][0])).toBe(
        'https://files.test/v1/headers?url=https%3A%2F%2Fa.test%2Fp%3Fx%3D1%26y%3D2%23f',
      );
      expect(calls[0][1]?.headers).toBeUndefined();
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('sources operations', () => {
  const CITATIONS = '/apps/a%2F1/query-executions/q%3F1/citations';
  const citationPath = (n: string, p: string) =>
    `/apps/a%2F1/query-executions/q%3F1/sources/citations?source_number=${n}&source_position=${p}`;

  function sourcesStore(routes: Record<string, FakeAnswer>) {
    const seen: FakeRequest[] = [];
    const { fetch } = filesService({ 'https://a.test/doc.pdf': { body: { contentType: 'application/pdf' } } });
    const store = testStore({
      lumentrixApi: () => fakeApi(routes, seen),
      fetch: () => fetch,
      filesHost: () => 'https://files.test',
    });
    return { store, seen };
  }

  it('fetches the grouped sources with the context headers; a citation joins the same entry', async () => {
    const { store, seen } = sourcesStore({
      [CITATIONS]: {
        data: [
          { document_title: 'Doc', document_url: 'https://a.test/doc.pdf', chunk_page_start: 1, chunk_page_end: 2 },
        ],
      },
      [citationPath('4', '2')]: {
        data: { document_name: 'Doc', document_url: 'https://a.test/doc.pdf', page_number: 12 },
      },
    });
    const user = { email: 'u@test', attributes: { team: ['a'] }, roles: { app: ['chat'] } };
    await store.dispatch(getSources({ llmAppId: 'a/1', queryExecutionId: 'q?1', organizationId: 'o-1', user }));
    await store.dispatch(
      getCitation({
        llmAppId: 'a/1',
        queryExecutionId: 'q?1',
        organizationId: 'o-1',
        sourceNumber: '4',
        sourcePosition: '2',
      }),
    );
    expect(seen[0].headers).toMatchObject({
      'x-tovra-organization-id': 'o-1',
      'x-tovra-response-format': 'json',
      'x-tovra-user-email': 'u@test',
      'x-tovra-user-attrs': '{"team":["a"]}',
      'x-tovra-resource-access': '{"app":["chat"]}',
    });
    expect(seen[1].headers).toMatchObject({ 'x-tovra-organization-id': 'o-1', 'x-tovra-response-format': 'json' });
    expect(seen[1].headers['x-tovra-user-email']).toBeUndefined();
    expect(selectSourceEntry(store.getState(), 'q?1')).toEqual({
      queryExecutionId: 'q?1',
      sources: [{ name: 'Doc', url: 'https://a.test/doc.pdf', pages: [1, 2], displayMode: 'panel' }],
      citations: {
        '2': { name: 'Doc', url: 'https://a.test/doc.pdf', page: 12, displayMode: 'panel', disabled: false },
      },
    });
  });

  it.each<[string, FakeAnswer | undefined]>([
    ['an empty body', { data: '' }],
    ['a body that is no record', { data: [1, 2] }],
    ['a failure', { status: 500, data: {} }],
    ['no answer', 'timeout'],
  ])('a citation with %s is disabled and the other citations stay', async (_, answer) => {
    const { store } = sourcesStore({
      [citationPath('1', '1')]: { data: { document_title: 'A' } },
      [citationPath('1', '2')]: answer!,
    });
    await store.dispatch(
      getCitation({ llmAppId: 'a/1', queryExecutionId: 'q?1', sourceNumber: '1', sourcePosition: '1' }),
    );
    await store.dispatch(
      getCitation({ llmAppId: 'a/1', queryExecutionId: 'q?1', sourceNumber: '1', sourcePosition: '2' }),
    );
    const citations = selectSourceEntry(store.getState(), 'q?1')?.citations;
    expect(citations?.['1']).toMatchObject({ name: 'A', displayMode: 'text', disabled: false });
    expect(citations?.['2']).toEqual({ disabled: true });
  });

  it.each([
    ['a failure status', { status: 500, data: {} }],
    ['a record in place of a list', { data: { items: [] } }],
  ])('sources answered with %s make no entry', async (_, answer) => {
    const { store } = sourcesStore({ [CITATIONS]: answer });
    const action = await store.dispatch(getSources({ llmAppId: 'a/1', queryExecutionId: 'q?1' }));
    expect(action.type).toBe('sources/getSources/rejected');
    expect(selectSourceEntry(store.getState(), 'q?1')).toBeUndefined();
  });
});
