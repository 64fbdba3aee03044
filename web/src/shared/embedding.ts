import type { AppEventBus } from './eventBus';

export type HostMessageType = 'APP_READY' | 'OPEN_FULL_SCREEN';

type FrameWindow = Pick<Window, 'parent' | 'self' | 'addEventListener'>;

function isFramed(win: Pick<Window, 'parent' | 'self'>): boolean {
  return win.self !== win.parent;
}

/** Posts {type, payload} to the embedding page (no payload field without one); nothing when not framed. */
export function postToHost(type: HostMessageType, payload?: unknown, win: FrameWindow = window): void {
  if (!isFramed(win)) return;
  win.parent.postMessage(payload === undefined ? { type } : { type, payload }, '*');
}

export interface EmbeddingDeps {
  win?: FrameWindow;
  bus: AppEventBus;
  setCustomParams(customParams: object): void;
}

/**
 * When framed: announces APP_READY and takes the embedding page's messages. Only messages from
 * the parent window whose data is an object count.
 */
export function startEmbedding({ win = window, bus, setCustomParams }: EmbeddingDeps): void {
  if (!isFramed(win)) return;
  postToHost('APP_READY', undefined, win);
  win.addEventListener('message', (event: MessageEvent) => {
    if (event.source !== win.parent) return;
    const data: unknown = event.data;
    if (typeof data !== 'object' || data === null) return;
    const { type, payload } = data as { type?: unknown; payload?: unknown };
    if (type === 'FOCUS_CHAT_INPUT') {
      bus.emit('focusInput');
    } else if (type === 'SEND_CUSTOM_PARAMS') {
      const customParams = (payload as { customParams?: unknown } | null | undefined)?.customParams;
      if (typeof customParams === 'object' && customParams !== null) setCustomParams(customParams);
    }
  });
}
