import { describe, expect, it, vi } from 'vitest';
import { detectChannel } from './channel';
import { readDesktopFlag } from './desktop';
import { postToHost, startEmbedding } from './embedding';
import { createEventBus } from './eventBus';
import { NativeBridgeMissing, nativeCommands } from './nativeCommands';

function fakeWindow({ hostname = 'app.test', search = '', framed = false } = {}) {
  const parent = { postMessage: vi.fn() };
  const listeners: ((e: MessageEvent) => void)[] = [];
  const win = {
    location: { hostname, search },
    parent: parent as unknown as Window,
    self: null as unknown as Window,
    addEventListener: vi.fn((_type: string, fn: (e: MessageEvent) => void) => listeners.push(fn)),
  };
  win.self = (framed ? {} : parent) as Window;
  const deliver = (source: unknown, data: unknown) => listeners.forEach((fn) => fn({ source, data } as MessageEvent));
  return { win: win as unknown as Window, parent, deliver, listeners };
}

describe('desktop flag', () => {
  it.each([
    [{ isVelto: true }, true],
    [{ isVelto: false }, false],
    [{ isVelto: 0 }, false],
    [{}, false],
  ])('%o gives %s', (win, expected) => {
    expect(readDesktopFlag(win)).toBe(expected);
  });
});

describe('detectChannel', () => {
  it.each([
    ['desktop wins over everything', true, { framed: true, search: '?teams=true' }, 'DESKTOP'],
    ['Teams web client host', false, { hostname: 'teams.microsoft.com' }, 'TEAMS'],
    ['teams=true anywhere in the query', false, { search: '?xteams=true', framed: true }, 'TEAMS'],
    ['framed', false, { framed: true }, 'EMBED'],
    ['plain page', false, {}, 'WEB'],
  ] as const)('%s', (_name, isDesktop, options, expected) => {
    expect(detectChannel({ isDesktop, win: fakeWindow(options).win })).toBe(expected);
  });

  it('falls back to WEB with a warning when the parent refuses access', () => {
    const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
    const win = {
      location: { hostname: 'app.test', search: '' },
      self: {},
      get parent(): Window {
        throw new DOMException('Blocked a frame', 'SecurityError');
      },
    } as unknown as Window;
    expect(detectChannel({ isDesktop: false, win })).toBe('WEB');
    expect(warn).toHaveBeenCalledWith('Cannot detect the environment, stay in web page', expect.any(DOMException));
    warn.mockRestore();
  });
});

describe('embedding', () => {
  it('does nothing when not framed', () => {
    const { win, parent, listeners } = fakeWindow();
    startEmbedding({ win, bus: createEventBus(), setCustomParams: vi.fn() });
    postToHost('OPEN_FULL_SCREEN', undefined, win);
    expect(parent.postMessage).not.toHaveBeenCalled();
    expect(listeners).toHaveLength(0);
  });

  it('announces APP_READY and takes only object messages from the parent', () => {
    const { win, parent, deliver } = fakeWindow({ framed: true });
    const bus = createEventBus();
    const focus = vi.fn();
    bus.on('focusInput', focus);
    const setCustomParams = vi.fn();
    startEmbedding({ win, bus, setCustomParams });
    expect(parent.postMessage).toHaveBeenCalledWith({ type: 'APP_READY' }, '*');

    deliver(parent, { type: 'FOCUS_CHAT_INPUT' });
    deliver(parent, { type: 'SEND_CUSTOM_PARAMS', payload: { customParams: { lang: 'fr' } } });
    // hostile or foreign messages
    deliver({}, { type: 'FOCUS_CHAT_INPUT' });
    deliver({}, { type: 'SEND_CUSTOM_PARAMS', payload: { customParams: { evil: true } } });
    deliver(parent, 'FOCUS_CHAT_INPUT');
    deliver(parent, null);
    deliver(parent, { type: 'SEND_CUSTOM_PARAMS' });
    deliver(parent, { type: 'SEND_CUSTOM_PARAMS', payload: null });
    deliver(parent, { type: 'SEND_CUSTOM_PARAMS', payload: { customParams: 'x' } });
    deliver(parent, { type: 'UNKNOWN', payload: 1 });

    expect(focus).toHaveBeenCalledTimes(1);
    expect(setCustomParams.mock.calls).toEqual([[{ lang: 'fr' }]]);
  });
});

describe('native commands', () => {
  it('call the bridge with the command name and a JSON object of arguments', async () => {
    const invoke = vi.fn(async (cmd: string) => (cmd === 'get_app_data' ? { os_name: 'linux' } : null));
    const commands = nativeCommands({ __VELTO_INTERNALS__: { invoke } });
    expect(await commands.getAppData()).toEqual({ os_name: 'linux' });
    await commands.saveTokens({ accessToken: 'a', refreshToken: 'r', idToken: 'i' });
    await commands.getTokens();
    await commands.clearTokens();
    expect(invoke.mock.calls).toEqual([
      ['get_app_data', {}],
      ['save_tokens', { accessToken: 'a', refreshToken: 'r', idToken: 'i' }],
      ['get_tokens', {}],
      ['clear_tokens', {}],
    ]);
  });

  it('reject with the command error text, or when there is no bridge', async () => {
    const invoke = vi.fn(async () => {
      throw 'JSON error: expected value at line 1 column 1';
    });
    await expect(nativeCommands({ __VELTO_INTERNALS__: { invoke } }).getTokens()).rejects.toBe(
      'JSON error: expected value at line 1 column 1',
    );
    await expect(nativeCommands({}).getAppData()).rejects.toBeInstanceOf(NativeBridgeMissing);
  });
});
