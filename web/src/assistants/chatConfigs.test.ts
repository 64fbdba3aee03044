import { describe, expect, it } from 'vitest';
import { storeWith, type FakeAnswer, testStore } from '../app/test-utils/testServices';
import { toAssistantRecord, toAssistantSettings } from '../shared/records/assistantRecord';
import {
  getLlmAppChatConfig,
  getLlmAppChatConfigs,
  getLlmAppConfig,
  getOrganizationChatConfig,
} from './chatConfigsOperations';
import { selectAllAssistants, selectAssistantByLlmAppId, selectAssistantBySlug } from '../store/chatConfigsSelectors';
import { cleanChatConfigs } from './chatConfigsSlice';
import { selectCurrentAssistant } from '../store/useCurrentAssistant';

const chatConfig = (letter: string, fields: Record<string, unknown> = {}) => ({
  id: `cc-${letter}`,
  name: `App ${letter}`,
  slug: `app-${letter}`,
  llm_app_id: `id-${letter}`,
  organization_id: 'o-1',
  ...fields,
});

const USER = {
  organizationId: 'o-1',
  userId: 'u-1',
  email: 'u@example.test',
  attributes: { team: ['a'] },
  roles: { x: ['chat'] },
};

const slugs = (store: ReturnType<typeof testStore>) =>
  selectAllAssistants(store.getState()).map((record) => record.slug);

describe('chatConfigs requests', () => {
  it('keeps the requested order, leaves out ids without configuration, and encodes ids', async () => {
    const { store, seen } = storeWith({
      lumentrixApi: {
        '/apps/chat-config?llm_app_ids=id-a&llm_app_ids=id-b&llm_app_ids=id-c&llm_app_ids=x%26y%3Dz': {
          data: [chatConfig('c'), chatConfig('a')],
        },
      },
    });
    const pending = store.dispatch(
      getLlmAppChatConfigs({ llmAppIds: ['id-a', 'id-b', 'id-c', 'x&y=z'], organizationId: 'o-1', user: USER }),
    );
    expect(store.getState().chatConfigs.loading).toBe(true);
    await pending;
    expect(slugs(store)).toEqual(['app-a', 'app-c']);
    expect(store.getState().chatConfigs.loading).toBe(false);
    expect(seen[0].headers).toMatchObject({
      'x-tovra-organization-id': 'o-1',
      'x-tovra-user-email': 'u@example.test',
      'x-tovra-user-attrs': '{"team":["a"]}',
      'x-tovra-resource-access': '{"x":["chat"]}',
    });
  });

  it('sends the user headers only on the two chat-configuration reads, and only those present', async () => {
    const { store, seen } = storeWith({
      lumentrixApi: {
        '/chat-config': { data: { organization_id: 'o-1', llm_apps: [{ id: 'id-a' }] } },
        '/apps/chat-config/a%2F..%2Fb%3Fc': { data: chatConfig('a') },
        '/apps/config/id%2Fa': { data: {} },
      },
    });
    await store.dispatch(getOrganizationChatConfig({ organizationId: 'o-1' }));
    await store.dispatch(
      getLlmAppChatConfig({ slug: 'a/../b?c', organizationId: 'o-1', user: { email: '', userId: '' } }),
    );
    await store.dispatch(getLlmAppConfig({ llmAppId: 'id/a', organizationId: 'o-1', slug: 'app-a' }));
    expect(seen.map((request) => request.url)).toEqual([
      '/chat-config',
      '/apps/chat-config/a%2F..%2Fb%3Fc',
      '/apps/config/id%2Fa',
    ]);
    for (const request of seen) {
      expect(request.headers['x-tovra-organization-id']).toBe('o-1');
      expect(
        Object.keys(request.headers).filter(
          (name) => name.startsWith('x-tovra-user') || name === 'x-tovra-resource-access',
        ),
      ).toEqual([]);
    }
  });

  it('a single read of a known slug updates its record and keeps its settings', async () => {
    let answer: FakeAnswer = { data: chatConfig('a', { title: 'Old' }) };
    const { store } = storeWith({
      lumentrixApi: { '/apps/chat-config/app-a': () => answer, '/apps/config/id-a': { data: { type: 'WORKFLOW' } } },
    });
    await store.dispatch(getLlmAppChatConfig({ slug: 'app-a', organizationId: 'o-1' }));
    await store.dispatch(getLlmAppConfig({ llmAppId: 'id-a', organizationId: 'o-1', slug: 'app-a' }));
    answer = { data: chatConfig('a', { title: 'New' }) };
    await store.dispatch(getLlmAppChatConfig({ slug: 'app-a', organizationId: 'o-1' }));
    expect(selectAssistantBySlug(store.getState(), 'app-a')).toMatchObject({
      title: 'New',
      type: 'WORKFLOW',
      configLoaded: true,
    });
    expect(slugs(store)).toEqual(['app-a']);
  });

  it.each([
    ['no llm_apps', {}],
    ['an empty list', { organization_id: 'o-1', llm_apps: [] }],
  ])('an organization configuration with %s rejects with APPS_NOT_FOUND and is still stored', async (_, config) => {
    const { store } = storeWith({ lumentrixApi: { '/chat-config': { data: config } } });
    const action = await store.dispatch(getOrganizationChatConfig({ organizationId: 'o-1' }));
    const stored = { ...config, llm_apps: [] };
    expect(action.payload).toEqual({ ...stored, errorCode: 'APPS_NOT_FOUND', data: stored });
    expect(store.getState().chatConfigs).toMatchObject({ organizationChatConfig: stored, loading: false });
  });

  it.each([
    [
      'llm_apps that is a record',
      { organization_id: 'o-1', llm_apps: { id: 'x' } },
      { organization_id: 'o-1', llm_apps: [] },
    ],
    [
      'entries that are no record or have no text id',
      { organization_id: 'o-1', llm_apps: ['id-a', { id: {} }, null, { id: 7 }] },
      { organization_id: 'o-1', llm_apps: [] },
    ],
    [
      'an organization id that is no text',
      { organization_id: { id: 'o-1' }, llm_apps: [{ id: 'id-a', x: 1 }] },
      { llm_apps: [{ id: 'id-a', x: 1 }] },
    ],
  ])('an organization configuration with %s is stored with its fields read by type', async (_, config, stored) => {
    const { store } = storeWith({ lumentrixApi: { '/chat-config': { data: config } } });
    await store.dispatch(getOrganizationChatConfig({ organizationId: 'o-1' }));
    expect(store.getState().chatConfigs.organizationChatConfig).toEqual(stored);
  });

  it.each([
    [404, 'CONFIG_NOT_FOUND', 'CONFIG_NOT_FOUND'],
    [403, 'UNKNOWN_ERROR', 'ACCESS_DENIED'],
    [500, 'UNKNOWN_ERROR', 'UNKNOWN_ERROR'],
    ['timeout', 'UNKNOWN_ERROR', 'UNKNOWN_ERROR'],
  ] as const)(
    'status %s gives %s for the organization and %s for an assistant',
    async (answer, organizationCode, appCode) => {
      const failure: FakeAnswer = answer === 'timeout' ? 'timeout' : { status: answer, data: { message: 'no' } };
      const { store } = storeWith({ lumentrixApi: { '/chat-config': failure, '/apps/chat-config/app-a': failure } });
      const organization = await store.dispatch(getOrganizationChatConfig({ organizationId: 'o-1' }));
      const app = await store.dispatch(getLlmAppChatConfig({ slug: 'app-a', organizationId: 'o-1' }));
      const fields =
        answer === 'timeout'
          ? { statusCode: 408, error: 'Request timeout' }
          : { statusCode: answer, details: { message: 'no' } };
      expect(organization.payload).toEqual({ ...fields, errorCode: organizationCode });
      expect(app.payload).toEqual({ ...fields, errorCode: appCode });
      expect(store.getState().chatConfigs).toMatchObject({ organizationChatConfig: {}, loading: false });
    },
  );

  it('failed settings or list requests reject with the client error and leave the records', async () => {
    const { store } = storeWith({
      lumentrixApi: {
        '/apps/chat-config/app-a': { data: chatConfig('a') },
        '/apps/config/id-a': { status: 500, data: 'x' },
        '/apps/chat-config?llm_app_ids=id-a': { data: { not: 'a list' } },
      },
    });
    await store.dispatch(getLlmAppChatConfig({ slug: 'app-a', organizationId: 'o-1' }));
    const settings = await store.dispatch(getLlmAppConfig({ llmAppId: 'id-a', organizationId: 'o-1', slug: 'app-a' }));
    const list = await store.dispatch(getLlmAppChatConfigs({ llmAppIds: ['id-a'], organizationId: 'o-1' }));
    expect(settings.payload).toEqual({ statusCode: 500, details: 'x' });
    expect(list.meta.requestStatus).toBe('rejected');
    expect(selectAssistantBySlug(store.getState(), 'app-a')).not.toHaveProperty('configLoaded');
    expect(slugs(store)).toEqual(['app-a']);
  });

  it('cleanChatConfigs removes the records and the configuration and keeps loading', async () => {
    const { store } = storeWith({
      lumentrixApi: {
        '/chat-config': { data: { organization_id: 'o-1', llm_apps: [{ id: 'id-a' }] } },
        '/apps/chat-config/app-a': { data: chatConfig('a') },
      },
    });
    await store.dispatch(getOrganizationChatConfig({ organizationId: 'o-1' }));
    await store.dispatch(getLlmAppChatConfig({ slug: 'app-a', organizationId: 'o-1' }));
    void store.dispatch(getOrganizationChatConfig({ organizationId: 'o-1' }));
    store.dispatch(cleanChatConfigs());
    expect(store.getState().chatConfigs).toMatchObject({ loading: true, organizationChatConfig: {} });
    expect(slugs(store)).toEqual([]);
  });
});

describe('converters', () => {
  const OBJECT = { text: 'not a text' };

  it.each([
    [
      'texts that are records',
      { title: OBJECT, name: OBJECT, welcome_message: OBJECT, disclaimer: OBJECT, avatar_url: 7 },
      { name: undefined },
    ],
    [
      'ids that are no texts',
      { id: 3, llm_app_id: ['id-a'], organization_id: OBJECT },
      { id: undefined, llmAppId: undefined, organizationId: undefined },
    ],
    [
      'a starter whose fields are records',
      { starters: [{ title: OBJECT, prompt: 'Q', icon: OBJECT }] },
      { starters: [{ prompt: 'Q' }] },
    ],
    ['starters that are no list', { starters: { title: 'S' } }, { starters: [] }],
    ['starter entries that are no record', { starters: ['S', null, { title: 'T' }] }, { starters: [{ title: 'T' }] }],
    [
      'commands of the wrong types',
      {
        commands: {
          general: { type: 'CREATE_RECORD' },
          message: ['FEEDBACK', { type: OBJECT, installed_connector_id: 5, default_values: 'x' }],
        },
      },
      { commands: { general: [], message: [{}], additionalMessage: [] } },
    ],
  ])('a chat configuration with %s keeps only the fields of the right type', (_, fields, expected) => {
    const record = toAssistantRecord(chatConfig('a', fields)) as Record<string, unknown>;
    const base = toAssistantRecord(chatConfig('a')) as Record<string, unknown>;
    const wanted = Object.fromEntries(
      Object.entries({ ...base, ...expected }).filter(([, value]) => value !== undefined),
    );
    expect(record).toEqual(wanted);
  });

  it.each([
    ['a type that is no text', { type: OBJECT }, { personalAssistant: false, webSearch: { enabled: false } }],
    [
      'upload settings that are no record',
      { upload_documents: 'yes' },
      { personalAssistant: false, webSearch: { enabled: false } },
    ],
    [
      'limits and switches of the wrong types',
      {
        upload_documents: { max_documents_per_user: '3', max_documents_size_per_user: 10 },
        assistant_web_search: { enabled: 'true', force_search: 1, display_search_button: true },
      },
      {
        personalAssistant: false,
        uploadDocuments: { maxDocumentsSizePerUser: 10 },
        webSearch: { enabled: false, displaySearchButton: true },
      },
    ],
  ])('settings with %s keep only the fields of the right type', (_, answer, settings) => {
    expect(toAssistantSettings(answer)).toEqual(settings);
  });

  it('a chat configuration without commands has three empty command lists', () => {
    expect(toAssistantRecord(chatConfig('a')).commands).toEqual({ general: [], message: [], additionalMessage: [] });
    expect(toAssistantRecord(chatConfig('a', { commands: { message: null } })).commands).toEqual({
      general: [],
      message: [],
      additionalMessage: [],
    });
  });

  it('converts every field of a chat configuration and its commands', () => {
    const record = toAssistantRecord(
      chatConfig('a', {
        title: 'T',
        welcome_message: 'W',
        disclaimer: 'D',
        avatar_url: 'https://x/a.png',
        commands: {
          general: [
            {
              type: 'CREATE_RECORD',
              texts: { panel_title: 'P' },
              installed_connector_id: 'ic-1',
              default_values: { a: 1 },
            },
          ],
          additional_message: [{ type: 'FEEDBACK' }],
        },
        starters: [{ title: 'S', prompt: 'Q', icon: 'i' }],
      }),
    );
    expect(record).toEqual({
      id: 'cc-a',
      name: 'App a',
      title: 'T',
      welcomeMessage: 'W',
      disclaimer: 'D',
      slug: 'app-a',
      avatarUrl: 'https://x/a.png',
      llmAppId: 'id-a',
      organizationId: 'o-1',
      commands: {
        general: [
          { type: 'CREATE_RECORD', texts: { panel_title: 'P' }, installedConnectorId: 'ic-1', defaultValues: { a: 1 } },
        ],
        message: [],
        additionalMessage: [{ type: 'FEEDBACK' }],
      },
      starters: [{ title: 'S', prompt: 'Q', icon: 'i' }],
    });
  });

  it.each([
    [
      { type: 'CHAT_QUESTION_ANSWERING' },
      { type: 'CHAT_QUESTION_ANSWERING', personalAssistant: false, webSearch: { enabled: false } },
    ],
    [
      {
        type: 'CHAT_QUESTION_ANSWERING_WITHOUT_RAG',
        upload_documents: { max_documents_per_user: 5, max_documents_size_per_user: 20 },
        assistant_web_search: { enabled: true, force_search: true, display_search_button: false },
      },
      {
        type: 'CHAT_QUESTION_ANSWERING_WITHOUT_RAG',
        personalAssistant: true,
        uploadDocuments: { maxDocumentsPerUser: 5, maxDocumentsSizePerUser: 20 },
        webSearch: { enabled: true, forceSearch: true, displaySearchButton: false },
      },
    ],
    ['not a record', { personalAssistant: false, webSearch: { enabled: false } }],
  ])('settings %j', (answer, settings) => {
    expect(toAssistantSettings(answer)).toEqual(settings);
  });
});

describe('current assistant', () => {
  async function storeOf(configs: Record<string, unknown>[], conversations?: Record<string, { llmAppId?: string }>) {
    const ids = configs.map((config) => String(config.llm_app_id));
    const { store } = storeWith({
      lumentrixApi: { [`/apps/chat-config?${ids.map((id) => `llm_app_ids=${id}`).join('&')}`]: { data: configs } },
    });
    await store.dispatch(getLlmAppChatConfigs({ llmAppIds: ids, organizationId: 'o-1' }));
    const state = store.getState();
    return (
      conversations ? { ...state, history: { conversations: { entities: conversations } } } : state
    ) as typeof state;
  }

  it.each([
    ['no slug, no conversation', {}, 'app-a'],
    ['the slug of the second', { llmAppSlug: 'app-b' }, 'app-b'],
    ['an unknown slug', { llmAppSlug: 'nope' }, 'app-a'],
    ['a stored conversation of the second', { conversationId: 'c-b' }, 'app-b'],
    ['a conversation not stored yet', { conversationId: 'c-new' }, 'app-a'],
    ['a conversation of an assistant no longer configured', { conversationId: 'c-gone' }, undefined],
  ])('%s', async (_, route, slug) => {
    const state = await storeOf([chatConfig('a'), chatConfig('b')], {
      'c-b': { llmAppId: 'id-b' },
      'c-gone': { llmAppId: 'id-z' },
    });
    expect(selectCurrentAssistant(state as never, route).slug).toBe(slug);
  });

  it('is an empty record without assistants', async () => {
    const state = await storeOf([]);
    expect(selectCurrentAssistant(state, {})).toEqual({});
    expect(selectCurrentAssistant(state, { llmAppSlug: 'x' })).toEqual({});
    expect(selectAssistantByLlmAppId(state, 'x')).toBeUndefined();
  });
});
