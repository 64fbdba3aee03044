import { createElement, lazy, useEffect, useReducer, useState, type ComponentType } from 'react';

const SCREEN_LOAD_TIMEOUT_MS = 120_000;

export class ScreenLoadTimeout extends Error {
  constructor() {
    super(`Screen not loaded after ${SCREEN_LOAD_TIMEOUT_MS} ms`);
    this.name = 'ScreenLoadTimeout';
  }
}

/** A screen loaded on first use, whose script can also be asked for ahead of its first render. */
export interface LazyScreen<P extends object> {
  (props: P): ReturnType<typeof createElement>;
  /** Loads the screen's script once; the same promise for every caller. */
  preload(): Promise<ComponentType<P>>;
  /** True once the script has loaded or failed: the screen then renders or fails without waiting. */
  settled(): boolean;
}

/**
 * A component loaded on first use; a script that fails or takes too long makes it fail to render.
 * A screen whose script has already loaded renders at once instead of suspending: React holds
 * back the content of a boundary whose placeholder has just been shown, so a placeholder shown
 * for a script that is already there would only delay the screen.
 */
export function lazyScreen<P extends object>(
  load: () => Promise<ComponentType<P>>,
  timeoutMs = SCREEN_LOAD_TIMEOUT_MS,
): LazyScreen<P> {
  let loaded: ComponentType<P> | undefined;
  let failed = false;
  let loading: Promise<ComponentType<P>> | undefined;

  const preload = () => {
    loading ??= (async () => {
      let timer: ReturnType<typeof setTimeout> | undefined;
      const timeout = new Promise<never>((_, fail) => {
        timer = setTimeout(() => fail(new ScreenLoadTimeout()), timeoutMs);
      });
      try {
        loaded = await Promise.race([load(), timeout]);
        return loaded;
      } catch (error) {
        failed = true;
        throw error;
      } finally {
        clearTimeout(timer);
      }
    })();
    return loading;
  };

  const Suspending = lazy(async () => ({ default: await preload() }));

  function Screen(props: P) {
    // Chosen once per mount: switching between the two would mount the screen again.
    const [Component] = useState<ComponentType<P>>(() => loaded ?? Suspending);
    return createElement(Component, props);
  }
  Screen.preload = preload;
  Screen.settled = () => loaded !== undefined || failed;
  return Screen;
}

/**
 * Whether the screen's script has settled; until then it is being loaded (once `wanted`). A caller
 * that shows the placeholder itself until then keeps the lazy boundary from holding the screen back.
 */
export function useScreenSettled<P extends object>(screen: LazyScreen<P>, wanted = true): boolean {
  const [, rerender] = useReducer((count: number) => count + 1, 0);
  const settled = screen.settled();
  useEffect(() => {
    if (settled || !wanted) return;
    let mounted = true;
    const done = () => {
      if (mounted) rerender();
    };
    screen.preload().then(done, done);
    return () => {
      mounted = false;
    };
  }, [screen, settled, wanted]);
  return settled;
}
