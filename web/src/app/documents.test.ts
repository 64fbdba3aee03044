import { describe, expect, it, vi } from 'vitest';
import { notificationSelectors } from '../store/notificationsSlice';
import { storeWith, type FakeAnswer } from './test-utils/testServices';
import {
  deleteAssistantDocument,
  getAssistantDocuments,
  uploadAssistantDocuments,
} from '../assistants/assistantDocumentsOperations';
import { getLlmAppChatConfig } from '../assistants/chatConfigsOperations';
import { statusEntryOf, isFinalStatus } from '../documents/documentRecord';
import {
  deleteDocument,
  disableDocument,
  enableDocument,
  getDocument,
  getDocuments,
  uploadDocuments,
  type UploadDocumentsArgs,
} from '../documents/documentsOperations';
import { selectAllDocuments, selectAssistantDocuments, selectConversationDocuments } from '../documents/documentsSlice';
import { fileExtensionOf, formatBytes, megabytesToBytes } from '../shared/utils/fileRules';

const file = (name: string, size = 3) => new File([new Uint8Array(size)], name);

const doc = (id: string, fields: Record<string, unknown> = {}) => ({
  id,
  name: `${id}.pdf`,
  llm_app_id: 'app-1',
  conversation_id: 'c-1',
  status: 'CREATED',
  enabled: true,
  token_count: 100,
  ...fields,
});

const UPLOAD = '/v1/my-documents/upload?llmAppId=app-1';
const LIST = '/v1/my-documents?llmAppId=app-1&page=1&size=10&sort=-created_at';

const personal = (files: File[], maxDocumentSize = 10): UploadDocumentsArgs => ({
  organizationId: 'o-1',
  userId: 'u-1',
  llmAppId: 'app-1',
  conversationId: 'c-1',
  files,
  maxDocumentSize,
  titleError: 'Oops',
  subtitleError: 'Not uploaded:',
});

describe('file rules', () => {
  it.each([
    ['a.pdf', '.pdf'],
    ['a.b.pdf', '.pdf'],
    ['pdf', '.pdf'],
    ['a.PDF', '.PDF'],
    ['a.', '.'],
  ])('%s has the extension %s', (name, extension) => expect(fileExtensionOf(name)).toBe(extension));

  it.each([
    [10, 10_485_760],
    [999, 1_047_527_424],
    [1000, 1_073_741_824],
  ])('%d megabytes are %d bytes', (megabytes, bytes) => expect(megabytesToBytes(megabytes)).toBe(bytes));

  it.each([
    [0, 'en-US', '0'],
    [1024, 'en-US', '1 kB'],
    [10_485_760, 'en-US', '10 MB'],
    [10_485_760, 'fr-FR', '10\u202fMo'],
    [1536, 'en-US', '1.5 kB'],
  ])('%d bytes show in %s as %s', (bytes, locale, shown) => expect(formatBytes(bytes, locale)).toBe(shown));

  it('an unknown status is gray and final, a status beginning with UPLOAD is not final', () => {
    expect(statusEntryOf('ARCHIVED')).toMatchObject({ label: 'ARCHIVED', color: 'gray', canDelete: false });
    expect(statusEntryOf('constructor')).toMatchObject({ label: 'constructor', color: 'gray' });
    expect([isFinalStatus('UPLOAD_EXTRACTING'), isFinalStatus('CREATED'), isFinalStatus('ARCHIVED')]).toEqual([
      false,
      true,
      true,
    ]);
  });
});

describe('personal upload checks', () => {
  it.each([
    ['a forbidden upper-case extension', [file('a.PDF')], 10, 'FORBIDDEN_EXTENSION'],
    ['one byte over the limit', [file('a.pdf', 11)], 10, 'MAX_DOCUMENTS_SIZE_ERROR'],
    ['the second of three forbidden', [file('a.pdf'), file('b.exe'), file('c.txt')], 10, 'FORBIDDEN_EXTENSION'],
  ])('%s sends nothing', async (_case, files, max, errorCode) => {
    const { store, seen } = storeWith({ datastoreApi: { [UPLOAD]: { data: [] } }, lumentrixApi: {} });
    const result = await store.dispatch(uploadDocuments(personal(files, max)));
    expect(result.payload).toEqual({ errorCode });
    expect(seen).toEqual([]);
  });

  it.each([
    ['two dots', file('a.b.pdf')],
    ['exactly the limit', file('a.pdf', 10)],
  ])('%s is sent', async (_case, accepted) => {
    const { store, seen } = storeWith({ datastoreApi: { [UPLOAD]: { data: [doc('d-1')] } }, lumentrixApi: {} });
    const result = await store.dispatch(uploadDocuments(personal([accepted])));
    expect(result.meta.requestStatus).toBe('fulfilled');
    expect(seen[0].headers).toMatchObject({
      'x-tovra-organization-id': 'o-1',
      'x-tovra-user-id': 'u-1',
      'x-tovra-conversation-id': 'c-1',
    });
  });

  it('stores the uploaded, names the refused in one toast, and opens the documents panel', async () => {
    const answer = [
      doc('d-1'),
      { errorCode: 'BAD', originalname: 'b.pdf' },
      { errorCode: 'BAD', originalname: '<i>c</i>.pdf' },
      { other: 1 },
      7,
    ];
    const { store } = storeWith({ datastoreApi: { [UPLOAD]: { data: answer } }, lumentrixApi: {} });
    await store.dispatch(uploadDocuments(personal([file('a.pdf'), file('b.pdf'), file('c.pdf')])));
    const state = store.getState();
    expect(selectAllDocuments(state).map((record) => record.id)).toEqual(['d-1']);
    expect(state.main.sidePanel).toEqual({ type: 'documents', opened: true });
    expect(notificationSelectors.selectAll(state.notifications)).toMatchObject([
      { type: 'error', title: 'Oops', subtitle: 'Not uploaded:\nb.pdf, <i>c</i>.pdf' },
    ]);
  });

  it.each([
    ['an error status', { status: 500, data: {} }],
    ['no answer', 'timeout' as const],
    ['an answer that is no list', { data: { items: [] } }],
  ])('%s is UNKNOWN_ERROR', async (_case, answer: FakeAnswer) => {
    const { store } = storeWith({ datastoreApi: { [UPLOAD]: answer }, lumentrixApi: {} });
    const result = await store.dispatch(uploadDocuments(personal([file('a.pdf')])));
    expect(result.payload).toEqual({ errorCode: 'UNKNOWN_ERROR' });
    expect(store.getState().main.sidePanel.opened).toBe(false);
  });
});

describe('assistant upload checks', () => {
  const args = (files: File[]) => ({
    acceptFiles: ['.pdf', '.txt'],
    files,
    llmAppId: 'app-1',
    llmAppSlug: 'slug-1',
    maxDocuments: 3,
    maxDocumentsSize: 10_485_760,
    organizationId: 'o-1',
  });
  const ROUTE = '/apps/app-1/documents/upload';

  it.each([
    ['4 files against 3', [file('a.pdf'), file('b.pdf'), file('c.pdf'), file('d.pdf')], 'MAX_DOCUMENTS_ERROR'],
    ['over 10,485,760 bytes', [file('a.pdf', 10_485_760), file('b.pdf', 1)], 'MAX_DOCUMENTS_SIZE_ERROR'],
    ['a forbidden extension', [file('a.exe')], 'FORBIDDEN_EXTENSION'],
  ])('%s sends nothing', async (_case, files, errorCode) => {
    const { store, seen } = storeWith({ datastoreApi: {}, lumentrixApi: { [ROUTE]: { data: [] } } });
    expect((await store.dispatch(uploadAssistantDocuments(args(files)))).payload).toEqual({ errorCode });
    expect(seen).toEqual([]);
  });

  it.each([
    ['an entry with error', { data: [{ id: 'a' }, { error: 'refused' }] }, { errorCode: 'API_ERROR' }],
    [
      'a failed request',
      { status: 502, data: { message: 'down' } },
      { errorCode: 'API_ERROR', statusCode: 502, details: { message: 'down' } },
    ],
  ])('%s is API_ERROR', async (_case, answer, payload) => {
    const { store } = storeWith({ datastoreApi: {}, lumentrixApi: { [ROUTE]: answer } });
    expect((await store.dispatch(uploadAssistantDocuments(args([file('a.pdf', 10_485_760)])))).payload).toMatchObject(
      payload,
    );
  });

  it('the answer, the list and a delete replace the assistant documents', async () => {
    const { store, seen } = storeWith({
      datastoreApi: {},
      lumentrixApi: {
        '/apps/chat-config/slug-1': { data: { slug: 'slug-1', llm_app_id: 'app-1' } },
        [ROUTE]: {
          data: [
            { id: 'x', name: 'x.pdf' },
            { id: 'y', name: 'y.pdf' },
          ],
        },
        '/apps/app-1/documents': { data: [{ id: 'z' }] },
        '/apps/app-1/documents/x': { data: {} },
        '/apps/app-1/documents/x%2F1': { data: {} },
      },
    });
    await store.dispatch(getLlmAppChatConfig({ slug: 'slug-1', organizationId: 'o-1' }));
    const uploaded = () => store.getState().chatConfigs.llmApps.entities['slug-1'].uploadedDocuments;
    await store.dispatch(uploadAssistantDocuments(args([file('a.pdf')])));
    expect(uploaded()).toEqual([
      { id: 'x', name: 'x.pdf' },
      { id: 'y', name: 'y.pdf' },
    ]);
    await store.dispatch(
      deleteAssistantDocument({ organizationId: 'o-1', llmAppId: 'app-1', llmAppSlug: 'slug-1', documentId: 'x' }),
    );
    expect(uploaded()).toEqual([{ id: 'y', name: 'y.pdf' }]);
    await store.dispatch(getAssistantDocuments({ organizationId: 'o-1', llmAppId: 'app-1', llmAppSlug: 'slug-1' }));
    expect(uploaded()).toEqual([{ id: 'z' }]);
    await store.dispatch(
      deleteAssistantDocument({ organizationId: 'o-1', llmAppId: 'app-1', llmAppSlug: 'slug-1', documentId: 'x/1' }),
    );
    expect(seen.at(-1)?.url).toBe('/apps/app-1/documents/x%2F1');
    expect(seen.at(-1)?.headers['x-tovra-organization-id']).toBe('o-1');
  });
});

describe('documents reducers', () => {
  const ids = (store: ReturnType<typeof storeWith>['store']) =>
    selectAllDocuments(store.getState()).map((record) => record.id);
  const owner = { organizationId: 'o-1', userId: 'u-1' };

  it('a list read replaces, an upload and a single read merge, tokens follow enable and disable', async () => {
    const { store, seen } = storeWith({
      datastoreApi: {
        [LIST]: {
          data: {
            items: [doc('a'), doc('b', { enabled: false, token_count: 12_000 })],
            total: 12,
            tokensCount: 30_000,
          },
        },
        [UPLOAD]: { data: [doc('c', { status: 'UPLOAD_PENDING' }), doc('a', { name: 'renamed.pdf' })] },
        '/v1/my-documents/b/enable': { data: doc('b', { enabled: true, token_count: 12_000 }) },
        '/v1/my-documents/b/disable': { data: doc('b', { enabled: false, token_count: 12_000 }) },
        '/v1/my-documents/a%2F..': { data: doc('a/..', { data: '# Text' }) },
        '/v1/my-documents/x/enable': { data: doc('x', { token_count: undefined }) },
      },
      lumentrixApi: {},
    });
    await store.dispatch(getDocuments({ llmAppId: 'app-1', page: 1, ...owner }));
    expect(store.getState().documents).toMatchObject({ total: 12, tokens: 30_000 });
    await store.dispatch(uploadDocuments(personal([file('c.pdf')])));
    expect(ids(store)).toEqual(['a', 'b', 'c']);
    expect(store.getState().documents.entities.a?.name).toBe('renamed.pdf');
    await store.dispatch(enableDocument({ documentId: 'b', ...owner }));
    expect(store.getState().documents.tokens).toBe(42_000);
    await store.dispatch(disableDocument({ documentId: 'b', ...owner }));
    expect(store.getState().documents.tokens).toBe(30_000);
    await store.dispatch(enableDocument({ documentId: 'x', ...owner }));
    expect(store.getState().documents.tokens).toBe(30_000);
    await store.dispatch(getDocument({ documentId: 'a/..', ...owner }));
    expect(store.getState().documents.entities['a/..']).toMatchObject({ data: '# Text', processing: false });
    expect(seen.find((request) => request.url === '/v1/my-documents/b/enable')?.headers).toMatchObject({
      'x-tovra-organization-id': 'o-1',
      'x-tovra-user-id': 'u-1',
    });
    await store.dispatch(getDocuments({ llmAppId: 'app-1', page: 1, ...owner }));
    expect(ids(store)).toEqual(['a', 'b']);
  });

  it('deleting an enabled CREATED record gives back its tokens; one already dropped changes nothing', async () => {
    const { store } = storeWith({
      datastoreApi: {
        [LIST]: {
          data: {
            items: [doc('a', { token_count: 500 }), doc('e', { status: 'ERROR', token_count: 50 })],
            total: 2,
            tokensCount: 550,
          },
        },
        '/v1/my-documents/a': { data: null },
        '/v1/my-documents/e': { data: null },
        '/v1/my-documents/gone': { data: null },
      },
      lumentrixApi: {},
    });
    await store.dispatch(getDocuments({ llmAppId: 'app-1', page: 1 }));
    const deleting = store.dispatch(deleteDocument({ documentId: 'a' }));
    expect(store.getState().documents.entities.a?.processing).toBe(true);
    await deleting;
    expect(store.getState().documents).toMatchObject({ total: 1, tokens: 50 });
    await store.dispatch(deleteDocument({ documentId: 'e' }));
    expect(store.getState().documents).toMatchObject({ total: 0, tokens: 50 });
    const shown = ({ ids, entities, total, tokens }: ReturnType<typeof store.getState>['documents']) => ({
      ids,
      entities,
      total,
      tokens,
    });
    const before = shown(store.getState().documents);
    await store.dispatch(deleteDocument({ documentId: 'gone' }));
    expect(shown(store.getState().documents)).toEqual(before);
  });

  it('a failed operation clears processing and keeps the record; a read of the wrong shape keeps the records', async () => {
    const { store } = storeWith({
      datastoreApi: {
        [LIST]: { data: { items: [doc('a', { enabled: false })], total: 1, tokensCount: 0 } },
        '/v1/my-documents?llmAppId=app-1&page=2&size=10&sort=-created_at': { data: { items: 'no list' } },
        '/v1/my-documents/a/enable': { status: 409, data: { error_code: 'USER_CONVERSATIONAL_MAX_TOKENS_EXCEEDED' } },
        '/v1/my-documents/a/disable': { status: 409, data: { error_code: 'OTHER' } },
      },
      lumentrixApi: {},
    });
    await store.dispatch(getDocuments({ llmAppId: 'app-1', page: 1 }));
    expect((await store.dispatch(enableDocument({ documentId: 'a' }))).payload).toEqual({
      errorCode: 'MAX_TOKENS_EXCEEDED',
    });
    expect((await store.dispatch(disableDocument({ documentId: 'a' }))).payload).toEqual({
      statusCode: 409,
      details: { error_code: 'OTHER' },
    });
    expect(store.getState().documents.entities.a).toMatchObject({ enabled: false, processing: false });
    const read = await store.dispatch(getDocuments({ llmAppId: 'app-1', page: 2 }));
    expect(read.meta.requestStatus).toBe('rejected');
    expect(ids(store)).toEqual(['a']);
  });

  it('of two overlapping list reads the later asked wins, whatever answers last', async () => {
    let answerFirst: (answer: FakeAnswer) => void = () => {};
    const { store } = storeWith({
      datastoreApi: {
        [LIST]: () => new Promise<FakeAnswer>((resolve) => (answerFirst = resolve)),
        '/v1/my-documents?llmAppId=app-1&page=2&size=10&sort=-created_at': {
          data: { items: [doc('p2')], total: 11, tokensCount: 0 },
        },
      },
      lumentrixApi: {},
    });
    const first = store.dispatch(getDocuments({ llmAppId: 'app-1', page: 1 }));
    await store.dispatch(getDocuments({ llmAppId: 'app-1', page: 2 }));
    answerFirst({ data: { items: [doc('p1')], total: 11, tokensCount: 0 } });
    await first;
    expect(ids(store)).toEqual(['p2']);
    expect(store.getState().documents.listLoading).toBe(false);
  });

  /** A list route whose reads answer when the test says, in any order. */
  function heldReads() {
    const waiting: ((answer: FakeAnswer) => void)[] = [];
    const route = () => new Promise<FakeAnswer>((resolve) => waiting.push(resolve));
    const page = (...names: string[]): FakeAnswer => ({
      data: { items: names.map((name) => doc(name)), total: names.length, tokensCount: 0 },
    });
    const answer = async (index: number, ...names: string[]) => {
      await vi.waitFor(() => expect(waiting.length).toBeGreaterThan(index));
      waiting[index](page(...names));
    };
    return { route, answer };
  }
  const PAGE_2 = '/v1/my-documents?llmAppId=app-1&page=2&size=10&sort=-created_at';

  it.each([
    ['the earlier read answers while the later is on its way', [1, 1], [0, 'early'], ['early']],
    ['the earlier read answers, then the later', [1, 1], [0, 'early', 1, 'late'], ['late']],
    ['the later read answers, then the earlier', [1, 1], [1, 'late', 0, 'early'], ['late']],
    ['a read of page 1 answers while a read of page 2 is on its way', [1, 2], [0, 'page-1'], []],
  ] as const)(
    'of two overlapping list reads, when %s, the answer that counts is shown',
    async (_case, pages, answers, shown) => {
      const held = heldReads();
      const { store } = storeWith({ datastoreApi: { [LIST]: held.route, [PAGE_2]: held.route }, lumentrixApi: {} });
      const reads = pages.map((page) => store.dispatch(getDocuments({ llmAppId: 'app-1', page })));
      for (let index = 0; index < answers.length; index += 2) {
        await held.answer(answers[index] as number, answers[index + 1] as string);
        await reads[answers[index] as number];
      }
      expect(ids(store)).toEqual(shown);
    },
  );

  const operations = [
    ['enable', enableDocument, '/v1/my-documents/a/enable', doc('a', { enabled: true })],
    ['disable', disableDocument, '/v1/my-documents/a/disable', doc('a', { enabled: false })],
    ['delete', deleteDocument, '/v1/my-documents/a', null],
  ] as const;

  it.each(operations)(
    'processing holds through the list reads answered during the %s',
    async (name, operation, path, answer) => {
      let end: (answer: FakeAnswer) => void = () => {};
      const held = heldReads();
      const { store } = storeWith({
        datastoreApi: { [LIST]: held.route, [path]: () => new Promise<FakeAnswer>((resolve) => (end = resolve)) },
        lumentrixApi: {},
      });
      const first = store.dispatch(getDocuments({ llmAppId: 'app-1', page: 1 }));
      await held.answer(0, 'a');
      await first;
      const running = store.dispatch((operation as typeof enableDocument)({ documentId: 'a' }));
      const during = store.dispatch(getDocuments({ llmAppId: 'app-1', page: 1 }));
      await held.answer(1, 'a');
      await during;
      expect(store.getState().documents.entities.a?.processing).toBe(true);
      // A read asked before the end may not know of it: its answer is out of date.
      const late = store.dispatch(getDocuments({ llmAppId: 'app-1', page: 1 }));
      end({ data: answer });
      await running;
      await held.answer(2, 'a');
      await late;
      const record = store.getState().documents.entities.a;
      if (name === 'delete') expect(record).toBeUndefined();
      else expect(record).toMatchObject({ processing: false, enabled: name === 'enable' });
      const next = store.dispatch(getDocuments({ llmAppId: 'app-1', page: 1 }));
      await held.answer(3, 'a');
      await next;
      expect(store.getState().documents.entities.a).toMatchObject({ processing: false });
    },
  );

  it('a failed operation ends processing, also after a list read during it', async () => {
    let end: (answer: FakeAnswer) => void = () => {};
    const held = heldReads();
    const { store } = storeWith({
      datastoreApi: {
        [LIST]: held.route,
        '/v1/my-documents/a': () => new Promise<FakeAnswer>((resolve) => (end = resolve)),
      },
      lumentrixApi: {},
    });
    const running = store.dispatch(deleteDocument({ documentId: 'a' }));
    const during = store.dispatch(getDocuments({ llmAppId: 'app-1', page: 1 }));
    await held.answer(0, 'a');
    await during;
    expect(store.getState().documents.entities.a?.processing).toBe(true);
    end({ status: 500, data: {} });
    await running;
    expect(store.getState().documents.entities.a?.processing).toBe(false);
  });

  it('selects the documents of a conversation, or of the assistant without conversation', async () => {
    const { store } = storeWith({
      datastoreApi: {
        [LIST]: {
          data: {
            items: [
              doc('a'),
              doc('b', { conversation_id: null }),
              doc('c', { conversation_id: '', llm_app_id: 'other' }),
            ],
            total: 3,
          },
        },
      },
      lumentrixApi: {},
    });
    await store.dispatch(getDocuments({ llmAppId: 'app-1', page: 1 }));
    const state = store.getState();
    expect(selectConversationDocuments(state, 'c-1').map((record) => record.id)).toEqual(['a']);
    expect(selectAssistantDocuments(state, 'app-1').map((record) => record.id)).toEqual(['b']);
    expect(state.documents.tokens).toBe(0);
  });
});
