import { createAsyncThunk } from '@reduxjs/toolkit';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { testStore } from '../app/test-utils/testServices';
import { setSidePanel } from './mainSlice';
import { addNotifications, cleanNotification, cleanNotifications, notificationSelectors } from './notificationsSlice';
import type { OperationOptions } from './operationOptions';

interface Arg {
  outcome: 'fulfil' | 'reject';
  errorCode?: string;
  options?: OperationOptions;
}

let release: () => void = () => {};
const operation = createAsyncThunk('history/sendFeedback', async (arg: Arg, { rejectWithValue }) => {
  await new Promise<void>((ok) => (release = ok));
  if (arg.outcome === 'reject')
    return rejectWithValue(arg.errorCode ? { errorCode: arg.errorCode } : { statusCode: 500 });
  return 'done';
});

const options: OperationOptions = {
  notifications: {
    pending: { title: 'Sending' },
    fulfilled: { title: 'Sent', subtitle: 'line 1\nline 2' },
    rejected: {
      CONFIG_NOT_FOUND: { title: 'No configuration found.', side: true },
      UNKNOWN_ERROR: { title: 'An unknown error has occurred.' },
      APPS_NOT_FOUND: { title: 'No application could be found.', disable: true },
    },
  },
};

function list(store: ReturnType<typeof testStore>) {
  return notificationSelectors.selectAll(store.getState().notifications).map(({ type, title }) => [type, title]);
}

async function run(store: ReturnType<typeof testStore>, arg: Arg) {
  const done = store.dispatch(operation(arg));
  await Promise.resolve();
  const whileRunning = store.getState().loader;
  release();
  await done;
  return whileRunning;
}

afterEach(() => vi.useRealTimers());

describe('notification rules', () => {
  it.each([
    [
      'fulfilled',
      { outcome: 'fulfil' },
      [
        ['success', 'Sent'],
        ['info', 'Sending'],
      ],
      {},
    ],
    [
      'rejected with a toast code',
      { outcome: 'reject', errorCode: 'UNKNOWN_ERROR' },
      [
        ['error', 'An unknown error has occurred.'],
        ['info', 'Sending'],
      ],
      {},
    ],
    [
      'rejected with a side code',
      { outcome: 'reject', errorCode: 'CONFIG_NOT_FOUND' },
      [['info', 'Sending']],
      { CONFIG_NOT_FOUND: { type: 'error', title: 'No configuration found.', side: true } },
    ],
    ['rejected with a disabled code', { outcome: 'reject', errorCode: 'APPS_NOT_FOUND' }, [['info', 'Sending']], {}],
    ['rejected with a code not named', { outcome: 'reject', errorCode: 'ACCESS_DENIED' }, [['info', 'Sending']], {}],
    ['rejected without a code', { outcome: 'reject' }, [['info', 'Sending']], {}],
  ] as const)('%s', async (_name, arg, toasts, side) => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(1_000);
    const store = testStore();
    const loader = await run(store, { ...arg, options });
    expect(loader).toEqual({ 'history/sendFeedback': { active: true } });
    expect(store.getState().loader).toEqual({});
    expect(list(store)).toEqual(toasts);
    expect(store.getState().notifications.sideNotifications).toEqual(side);
  });

  it('adds nothing without options', async () => {
    const store = testStore();
    await run(store, { outcome: 'reject', errorCode: 'UNKNOWN_ERROR' });
    await run(store, { outcome: 'fulfil' });
    expect(list(store)).toEqual([]);
  });

  it('keeps one loader entry for overlapping runs; the first to end removes it', async () => {
    const store = testStore();
    const releases: (() => void)[] = [];
    const slow = createAsyncThunk('test/slowRead', () => new Promise<void>((ok) => releases.push(ok)));
    const first = store.dispatch(slow());
    const second = store.dispatch(slow());
    await Promise.resolve();
    releases[0]();
    await first;
    expect(store.getState().loader).toEqual({});
    releases[1]();
    await second;
  });
});

describe('notifications list', () => {
  it('gives unique rising ids in the same millisecond, latest first', () => {
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(5_000);
    const store = testStore();
    store.dispatch(
      addNotifications([
        { type: 'error', title: 'a' },
        { type: 'success', title: 'b' },
      ]),
    );
    store.dispatch(addNotifications([{ type: 'info', title: 'c' }]));
    const all = notificationSelectors.selectAll(store.getState().notifications);
    expect(all.map((n) => [n.id, n.title])).toEqual([
      [5_002, 'c'],
      [5_001, 'b'],
      [5_000, 'a'],
    ]);

    store.dispatch(cleanNotification(5_001));
    expect(notificationSelectors.selectIds(store.getState().notifications)).toEqual([5_002, 5_000]);
    store.dispatch(cleanNotifications());
    store.dispatch(addNotifications([{ type: 'info', title: 'd' }]));
    expect(notificationSelectors.selectIds(store.getState().notifications)).toEqual([5_003]);
  });

  it('cleanNotifications also empties the side notifications', async () => {
    const store = testStore();
    await run(store, { outcome: 'reject', errorCode: 'CONFIG_NOT_FOUND', options });
    store.dispatch(cleanNotifications());
    expect(store.getState().notifications.sideNotifications).toEqual({});
  });
});

describe('side panel', () => {
  it('tells the embedding page on opening and closing alike', () => {
    const store = testStore();
    const post = vi.fn();
    store.dispatch(setSidePanel({ type: 'documents', opened: true }, post));
    expect(store.getState().main.sidePanel).toEqual({ type: 'documents', opened: true });
    store.dispatch(setSidePanel({ type: null, opened: false }, post));
    expect(post.mock.calls).toEqual([['OPEN_FULL_SCREEN'], ['OPEN_FULL_SCREEN']]);
  });
});
