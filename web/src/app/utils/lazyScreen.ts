import { lazy, type ComponentType } from 'react';

export const SCREEN_LOAD_TIMEOUT_MS = 120_000;

export class ScreenLoadTimeout extends Error {
  constructor() {
    super(`Screen not loaded after ${SCREEN_LOAD_TIMEOUT_MS} ms`);
    this.name = 'ScreenLoadTimeout';
  }
}

/** A component loaded on first use; a script that fails or takes too long makes it fail to render. */
export function lazyScreen<P extends object>(
  load: () => Promise<ComponentType<P>>,
  timeoutMs = SCREEN_LOAD_TIMEOUT_MS,
) {
  return lazy(async () => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const timeout = new Promise<never>((_, fail) => {
      timer = setTimeout(() => fail(new ScreenLoadTimeout()), timeoutMs);
    });
    try {
      return { default: await Promise.race([load(), timeout]) };
    } finally {
      clearTimeout(timer);
    }
  });
}
