import '@testing-library/jest-dom/vitest';
import { act, render, screen } from '@testing-library/react';
import { useEffect } from 'react';
import { IntlProvider } from 'react-intl';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, it } from 'vitest';
import { addNotifications } from '../store/notificationsSlice';
import type { AppStore } from './createAppStore';
import { fakeApi, signedInStore, type FakeAnswer, type FakeRequest, testStore } from './test-utils/testServices';
import { buildLocale } from '../i18n/appLocale';
import { setIsPublicFalse, setOrganization } from '../user/userContextSlice';
import { AssistantConfigLoader } from './AssistantConfigLoader';
import { selectAllAssistants } from '../store/chatConfigsSelectors';

const { locale, messages } = buildLocale('en-US');

const app = (organizationId: string, letter: string) => ({
  slug: `app-${letter}`,
  llm_app_id: `id-${letter}`,
  organization_id: organizationId,
});

function setUp(
  path: string,
  slowSecond = false,
  { signedIn = true, content = <p>content</p>, prepare = (_store: AppStore) => {} } = {},
) {
  const seen: FakeRequest[] = [];
  const connectorLists: FakeRequest[] = [];
  const connectApi = fakeApi({ '/v1/installed-connectors/basic?type=ITSM': { data: [] } }, connectorLists);
  let release: (answer: FakeAnswer) => void = () => {};
  const api = fakeApi(
    {
      '/chat-config': ({ headers }) => {
        const organizationId = headers['x-tovra-organization-id'];
        const answer = { data: { organization_id: organizationId, llm_apps: [{ id: `id-${organizationId}` }] } };
        return organizationId === 'o-2' && slowSecond ? new Promise<FakeAnswer>((ok) => (release = ok)) : answer;
      },
      '/apps/chat-config?llm_app_ids=id-o-1': { data: [app('o-1', 'o-1')] },
      '/apps/chat-config?llm_app_ids=id-o-2': { data: [app('o-2', 'o-2')] },
      '/apps/chat-config/solo': { data: app('o-1', 'solo') },
      '/apps/config/id-o-1': { data: {} },
      '/apps/config/id-o-2': { data: {} },
      '/apps/config/id-solo': { data: {} },
    },
    seen,
  );
  const services = { lumentrixApi: () => api, connectApi: () => connectApi };
  const store = signedIn ? signedInStore(services) : testStore(services);
  prepare(store);
  render(
    <Provider store={store}>
      <IntlProvider locale={locale} messages={messages}>
        <MemoryRouter initialEntries={[path]}>
          <AssistantConfigLoader>{content}</AssistantConfigLoader>
        </MemoryRouter>
      </IntlProvider>
    </Provider>,
  );
  return {
    store,
    seen,
    urls: () => seen.map((request) => request.url),
    connectorOrganizations: () => connectorLists.map((request) => request.headers['x-tovra-organization-id']),
    release: (answer: FakeAnswer) => release(answer),
  };
}

describe('AssistantConfigLoader', () => {
  it("asks nothing while the public flag is unknown, then the configuration, the assistants and the first one's settings", async () => {
    const { store, urls } = setUp('/acme/apps');
    act(() => {
      store.dispatch(setOrganization({ id: 'o-1', slug: 'acme' }));
    });
    expect(urls()).toEqual([]);
    act(() => {
      store.dispatch(setIsPublicFalse());
    });
    expect(document.querySelector('.tvq-chat-page__skeleton')).toBeInTheDocument();
    await screen.findByText('content');
    // The conversation sync that the loader runs lists the conversations beside these reads.
    const configReads = () => urls().filter((url) => !url.includes('/conversations?'));
    await vi.waitFor(() =>
      expect(configReads()).toEqual(['/chat-config', '/apps/chat-config?llm_app_ids=id-o-1', '/apps/config/id-o-1']),
    );
    expect(urls()).toContain('/users//conversations?llm_app_ids=id-o-1&page=1&size=5&sort=-modified_at');
  });

  it('mounts the screens once, after the configuration and the assistants, not before or between the two requests', async () => {
    let mounts = 0;
    function Screens() {
      useEffect(() => {
        mounts += 1;
      }, []);
      return <p>content</p>;
    }
    // The access gate lets the loader mount once the organization is current.
    const { urls } = setUp('/acme/apps', false, {
      content: <Screens />,
      prepare: (store) => {
        store.dispatch(setIsPublicFalse());
        store.dispatch(setOrganization({ id: 'o-1', slug: 'acme' }));
      },
    });
    await vi.waitFor(() => expect(urls()).toContain('/apps/config/id-o-1'));
    expect(screen.getByText('content')).toBeInTheDocument();
    expect(mounts).toBe(1);
  });

  it('clears the assistants and notifications of the last organization before asking for the next one', async () => {
    const { store, urls, release } = setUp('/', true);
    act(() => {
      store.dispatch(setIsPublicFalse());
      store.dispatch(setOrganization({ id: 'o-1', slug: 'acme' }));
    });
    await vi.waitFor(() => expect(urls()).toContain('/apps/config/id-o-1'));
    act(() => {
      store.dispatch(addNotifications([{ type: 'error', title: 'old' }]));
      store.dispatch(setOrganization({ id: 'o-2', slug: 'other' }));
    });
    expect(selectAllAssistants(store.getState())).toEqual([]);
    expect(store.getState().notifications.ids).toEqual([]);
    expect(store.getState().chatConfigs).toMatchObject({ loading: true, organizationChatConfig: {} });
    await vi.waitFor(() => expect(urls().filter((url) => url === '/chat-config')).toHaveLength(2));
    await act(async () => release({ data: { organization_id: 'o-2', llm_apps: [{ id: 'id-o-2' }] } }));
    await vi.waitFor(() =>
      expect(selectAllAssistants(store.getState()).map((record) => record.slug)).toEqual(['app-o-2']),
    );
  });

  it('on the single-assistant page reads that assistant by its slug, not the list', async () => {
    const { store, urls } = setUp('/acme/app/solo');
    act(() => {
      store.dispatch(setIsPublicFalse());
      store.dispatch(setOrganization({ id: 'o-1', slug: 'acme' }));
    });
    await vi.waitFor(() => expect(urls()).toContain('/apps/config/id-solo'));
    expect(urls()).not.toContain('/apps/chat-config?llm_app_ids=id-o-1');
    expect(urls()).toContain('/apps/chat-config/solo');
  });

  it('asks for the installed connectors of each organization once signed in, never for a visitor', async () => {
    const signedIn = setUp('/acme/apps');
    act(() => {
      signedIn.store.dispatch(setOrganization({ id: 'o-1', slug: 'acme' }));
    });
    await vi.waitFor(() => expect(signedIn.connectorOrganizations()).toEqual(['o-1']));
    act(() => {
      signedIn.store.dispatch(setOrganization({ id: 'o-2', slug: 'other' }));
    });
    await vi.waitFor(() => expect(signedIn.connectorOrganizations()).toEqual(['o-1', 'o-2']));

    const visitor = setUp('/acme/app/solo', false, { signedIn: false });
    act(() => {
      visitor.store.dispatch(setOrganization({ id: 'o-1', slug: 'acme' }));
    });
    await vi.waitFor(() => expect(visitor.urls()).toContain('/apps/config/id-solo'));
    expect(visitor.connectorOrganizations()).toEqual([]);
  });
});
