import { afterEach, describe, expect, it, vi } from 'vitest';
import { storeWith, type FakeAnswer, type FakeRoutes, testStore } from '../app/test-utils/testServices';
import { hasChatAccess } from './chatAccess';
import { getCookie, setOrganizationCookie } from './organizationCookie';
import {
  getOrganization,
  getOrganizationChatConfigTheme,
  getOrganizationConfig,
  getPublicConfig,
  getVeltoInfos,
} from './userContextOperations';
import { removeOrganization, setOrganization, setSelectedOrganization } from './userContextSlice';

const appData = {
  app_version: '2.2.3',
  os_name: 'linux',
  os_version: '6.1.0',
  os_type: 'Linux',
  mac_address: null,
  username: 'helene',
};

function bridge(invoke: (cmd: string) => Promise<unknown>) {
  Object.defineProperty(window, '__VELTO_INTERNALS__', { value: { invoke }, configurable: true });
}

describe('userContext/getVeltoInfos', () => {
  afterEach(() => {
    delete (window as { __VELTO_INTERNALS__?: unknown }).__VELTO_INTERNALS__;
  });

  it('keeps the device facts and marks the context loading meanwhile', async () => {
    const asked: string[] = [];
    bridge(async (cmd) => {
      asked.push(cmd);
      return appData;
    });
    const store = testStore();
    const pending = store.dispatch(getVeltoInfos());
    expect(store.getState().userContext.loading).toBe(true);
    await pending;
    expect(asked).toEqual(['get_app_data']);
    expect(store.getState().userContext).toMatchObject({ loading: false, desktopInfos: appData });
  });

  it.each([
    ['a failing command', () => bridge(async () => Promise.reject('failed to initialize plugin `app_data`: x'))],
    ['no bridge', () => undefined],
  ])('leaves the facts null after %s', async (_, arrange) => {
    arrange();
    const store = testStore();
    const action = await store.dispatch(getVeltoInfos());
    expect(action.payload).toBe('Error when getting velto infos');
    expect(store.getState().userContext).toMatchObject({ loading: false, desktopInfos: null });
  });
});

const ORGANIZATION = { id: 'o-1', slug: 'acme', name: 'Acme', keycloakIdpAlias: 'acme-idp' };

// The user's context reads from both the identity-and-access and the assistant API.
const bothClients = (routes: FakeRoutes) => ({ iamApi: routes, lumentrixApi: routes });

describe('userContext requests', () => {
  it('encode slugs in their paths and send the organization header', async () => {
    const { store, seen } = storeWith(
      bothClients({
        '/v1/organizations/basic/a%2Fb%3Fc%25d': { data: ORGANIZATION },
        '/apps/chat-config/x%2F..%2Fy/is-public': { data: true },
      }),
    );
    await store.dispatch(getOrganization({ organizationSlug: 'a/b?c%d' }));
    await store.dispatch(getPublicConfig({ llmAppSlug: 'x/../y', organizationId: 'o-1' }));
    expect(seen.map((request) => request.url)).toEqual([
      '/v1/organizations/basic/a%2Fb%3Fc%25d',
      '/apps/chat-config/x%2F..%2Fy/is-public',
    ]);
    expect(seen[1].headers['x-tovra-organization-id']).toBe('o-1');
    expect(store.getState().userContext).toMatchObject({
      appOrganization: ORGANIZATION,
      isPublic: true,
      error: false,
      loading: false,
    });
  });

  it.each([
    [404, 'CONFIG_NOT_FOUND'],
    [500, 'UNKNOWN_ERROR'],
    ['timeout', 'UNKNOWN_ERROR'],
  ] as const)(
    'a failed organization or public-assistant request (%s) rejects with %s and sets the error',
    async (answer, errorCode) => {
      const failure = answer === 'timeout' ? 'timeout' : { status: answer, data: { message: 'no' } };
      const { store } = storeWith(
        bothClients({ '/v1/organizations/basic/acme': failure, '/apps/chat-config/helper/is-public': failure }),
      );
      const organization = await store.dispatch(getOrganization({ organizationSlug: 'acme' }));
      const isPublic = await store.dispatch(getPublicConfig({ llmAppSlug: 'helper', organizationId: 'o-1' }));
      const statusCode = answer === 'timeout' ? 408 : answer;
      expect(organization.payload).toMatchObject({ statusCode, errorCode });
      expect(isPublic.payload).toMatchObject({ statusCode, errorCode });
      expect(store.getState().userContext).toMatchObject({
        error: true,
        isPublic: null,
        appOrganization: {},
        loading: false,
      });
    },
  );

  it('an organization answer without an id is an error, not the address organization', async () => {
    const { store } = storeWith(bothClients({ '/v1/organizations/basic/acme': { data: { slug: 'acme' } } }));
    await store.dispatch(getOrganization({ organizationSlug: 'acme' }));
    expect(store.getState().userContext).toMatchObject({ appOrganization: {}, error: true });
  });

  it.each([
    [{ max_document_size: 25, feature_flags: { a: 1 } }, 25_000_000],
    [{ feature_flags: {} }, 10_000_000],
    [{ max_document_size: 0 }, 10_000_000],
    [{ max_document_size: -3 }, 10_000_000],
    [{ max_document_size: '25' }, 10_000_000],
    ['25', 10_000_000],
  ])('the organization configuration %j gives a document limit of %d', async (answer, limit) => {
    const { store } = storeWith(bothClients({ '/organization-config': { data: answer } }));
    await store.dispatch(getOrganizationConfig({ organizationId: 'o-1' }));
    expect(store.getState().userContext.maxDocumentSize).toBe(limit);
  });

  it('a failed organization configuration keeps the earlier limit', async () => {
    let answer: FakeAnswer = { data: { max_document_size: 3 } };
    const { store } = storeWith(bothClients({ '/organization-config': () => answer }));
    await store.dispatch(getOrganizationConfig({ organizationId: 'o-1' }));
    answer = { status: 500 };
    await store.dispatch(getOrganizationConfig({ organizationId: 'o-1' }));
    expect(store.getState().userContext.maxDocumentSize).toBe(3_000_000);
  });

  it('the theme is kept with its organization and applied; a failed one removes every colour', async () => {
    let answer: FakeAnswer = { data: { color1: '#3366cc' } };
    const { store } = storeWith(bothClients({ '/chat-config/theme': () => answer }));
    await store.dispatch(getOrganizationChatConfigTheme({ organizationId: 'o-1' }));
    expect(store.getState().userContext.currentTheme).toEqual({ theme: { color1: '#3366cc' }, organizationId: 'o-1' });
    expect(document.documentElement.style.getPropertyValue('--tvq-primary')).toBe('#3366CC');
    answer = { status: 500 };
    await store.dispatch(getOrganizationChatConfigTheme({ organizationId: 'o-1' }));
    expect(document.documentElement.style.getPropertyValue('--tvq-primary')).toBe('');
    expect(store.getState().userContext.loading).toBe(false);
  });
});

describe('userContext reducers', () => {
  afterEach(() => {
    document.cookie = 'dev-organization=; path=/; max-age=0';
  });

  it.each([
    [
      { name: 'organization', domain: 'tovra.test' },
      ['organization=acm%C3%A9%20sud; path=/; domain=tovra.test; secure; sameSite=None;'],
    ],
    [{ domain: 'tovra.test' }, []],
  ])(
    'setSelectedOrganization with the cookie %o stores the choice and writes %o at once',
    (organizationCookie, cookies) => {
      const written: string[] = [];
      const cookie = vi.spyOn(document, 'cookie', 'set').mockImplementation((text) => written.push(text));
      const store = testStore({ organizationCookie: () => organizationCookie });
      store.dispatch(setSelectedOrganization({ ...ORGANIZATION, slug: 'acmé sud' }));
      cookie.mockRestore();
      expect(written).toEqual(cookies);
      expect(store.getState().userContext.selectedOrganization).toMatchObject({ slug: 'acmé sud' });
    },
  );

  it('removeOrganization clears the choice', () => {
    const store = testStore();
    store.dispatch(setSelectedOrganization(ORGANIZATION));
    store.dispatch(removeOrganization());
    expect(store.getState().userContext.selectedOrganization).toBeNull();
  });

  it('setOrganization without a record empties the organization and sets the error', () => {
    const store = testStore();
    store.dispatch(setOrganization(ORGANIZATION));
    expect(store.getState().userContext).toMatchObject({ organization: ORGANIZATION, error: false });
    store.dispatch(setOrganization(undefined));
    expect(store.getState().userContext).toMatchObject({ organization: {}, error: true });
  });
});

describe('getCookie', () => {
  it.each([
    ['a=1; local-organization=atelier-sud; b=2', 'atelier-sud'],
    ['local-organization=acm%C3%A9%20sud', 'acmé sud'],
    [' local-organization =x=y', 'x'],
    ['local-organization=first; local-organization=second', 'first'],
    ['other-local-organization=x', undefined],
    ['local-organization=%E0%A4%A', undefined],
    ['local-organization', undefined],
    ['', undefined],
  ])('%j gives %j', (text, value) => {
    expect(getCookie('local-organization', text)).toBe(value);
  });

  it('reads back what setOrganizationCookie wrote', () => {
    setOrganizationCookie('dev-organization', 'atelier sud/2', 'localhost');
    // jsdom keeps a cookie for the page's own host only.
    setOrganizationCookie('dev-organization', 'atelier sud/1', '');
    expect(getCookie('dev-organization')).toBe('atelier sud/1');
  });
});

describe('hasChatAccess', () => {
  it.each([
    [{ 'lumentrix-platform': ['chat'] }, true],
    [{ 'lumentrix-platform': ['view', 'chat'], other: [] }, true],
    [{ 'other-platform': ['chat'] }, false],
    [{ 'lumentrix-platform': 'chat' }, false],
    [{ 'lumentrix-platform': { chat: true } }, false],
    [['chat'], false],
    [undefined, false],
    [null, false],
  ])('%j gives %s', (roles, access) => {
    expect(hasChatAccess(roles)).toBe(access);
  });
});
