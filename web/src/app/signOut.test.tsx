import { act, render } from '@testing-library/react';
import { Provider } from 'react-redux';
import { MemoryRouter } from 'react-router-dom';
import { describe, expect, it, vi } from 'vitest';
import { ChannelType } from '../shared/channelType';
import { logout, getUserProfile, setUnauthenticated } from '../auth/sessionOperations';
import { getLlmAppChatConfigs, getOrganizationChatConfig } from '../assistants/chatConfigsOperations';
import { useConversationSync } from '../chat/useConversationSync';
import { setCurrentCommand } from '../commands/commandsSlice';
import { getVeltoInfos } from '../user/userContextOperations';
import { setChannel, setOrganization } from '../user/userContextSlice';
import {
  fakeApi,
  PROFILE_META,
  signedInStore,
  TEST_ORGANIZATION,
  type FakeRequest,
  testStore,
} from './test-utils/testServices';

const LIST = (userId: string) => `/users/${userId}/conversations?llm_app_ids=a-1&page=1&size=5&sort=-modified_at`;
const listOf = (...ids: string[]) => ({
  data: {
    items: ids.map((id) => ({ id, llm_app_id: 'a-1', modified_at: '2026-01-01T00:00:00Z', first_message: id })),
    page: 1,
    pages: 1,
  },
});

const SIGN_OUTS = [
  [
    'an in-place sign-out (framed)',
    (store: ReturnType<typeof testStore>) => store.dispatch(logout({ channelType: ChannelType.EMBED })),
  ],
  [
    'an in-place sign-out (Teams)',
    (store: ReturnType<typeof testStore>) => store.dispatch(logout({ channelType: ChannelType.TEAMS })),
  ],
  ['a session ended in place', (store: ReturnType<typeof testStore>) => store.dispatch(setUnauthenticated())],
] as const;

function Sync() {
  useConversationSync();
  return null;
}

function signIn(store: ReturnType<typeof testStore>, id: string) {
  const answer = {
    id,
    email: `${id}@example.test`,
    roles: { 'lumentrix-platform': ['chat'] },
    organization: TEST_ORGANIZATION,
    childOrganizations: [],
  };
  store.dispatch(
    getUserProfile.fulfilled(answer, 'test', { iamInstance: fakeApi({}), accessToken: 't' }, PROFILE_META),
  );
  store.dispatch(setOrganization(TEST_ORGANIZATION));
  store.dispatch(
    getOrganizationChatConfig.fulfilled({ organization_id: TEST_ORGANIZATION.id, llm_apps: [{ id: 'a-1' }] }, 'r', {
      organizationId: TEST_ORGANIZATION.id,
    }),
  );
}

describe('a sign-out', () => {
  it.each(SIGN_OUTS)(
    '%s forgets the user: the next user signing in gets their own conversation list',
    async (_, signOut) => {
      const seen: FakeRequest[] = [];
      const lists: Record<string, ReturnType<typeof listOf>> = {
        [LIST('u-1')]: listOf('c-of-u1'),
        [LIST('u-2')]: listOf('c-of-u2'),
      };
      const store = signedInStore({ lumentrixApi: () => fakeApi(lists, seen) }, { id: 'u-1' });
      store.dispatch(setChannel(ChannelType.EMBED));
      store.dispatch(getVeltoInfos.fulfilled({ app_version: '2.2.3' }, 'r'));
      signIn(store, 'u-1');
      store.dispatch(
        getLlmAppChatConfigs.fulfilled(
          [{ slug: 'helper', llm_app_id: 'a-1', organization_id: TEST_ORGANIZATION.id }],
          'r',
          { llmAppIds: ['a-1'], organizationId: TEST_ORGANIZATION.id },
        ),
      );
      store.dispatch(setCurrentCommand({ type: 'CREATE_RECORD', texts: {}, defaultValues: {} } as never));
      render(
        <Provider store={store}>
          <MemoryRouter initialEntries={['/acme/apps']}>
            <Sync />
          </MemoryRouter>
        </Provider>,
      );
      await vi.waitFor(() => expect(store.getState().history.conversations.ids).toEqual(['c-of-u1']));

      await act(async () => void (await signOut(store)));
      const fresh = testStore().getState();
      const state = store.getState();
      for (const name of ['history', 'documents', 'sources', 'commands'] as const)
        expect(state[name]).toEqual(fresh[name]);
      expect(state.userContext.organization).toEqual({});
      // The device and the channel are no user's.
      expect(state.userContext.desktopInfos).toEqual({ app_version: '2.2.3' });
      expect(state.userContext.channelType).toBe(ChannelType.EMBED);

      act(() => signIn(store, 'u-2'));
      await vi.waitFor(() => expect(store.getState().history.conversations.ids).toEqual(['c-of-u2']));
      expect(seen.map((request) => request.url)).toEqual([LIST('u-1'), LIST('u-2')]);
    },
  );
});
