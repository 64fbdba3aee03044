import { afterEach, describe, expect, it } from 'vitest';
import { createAppStore } from '../app/store/createAppStore';
import { getVeltoInfos } from './userContextOperations';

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
    const store = createAppStore();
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
    const store = createAppStore();
    const action = await store.dispatch(getVeltoInfos());
    expect(action.payload).toBe('Error when getting velto infos');
    expect(store.getState().userContext).toMatchObject({ loading: false, desktopInfos: null });
  });
});
