import { useEffect, useRef } from 'react';
import { useUserActivity } from './useUserActivity';

export interface PollingOptions {
  /** One read; when it gives a promise, the read lasts until that settles. */
  callback: () => unknown;
  delay?: number;
  stopPolling?: boolean;
}

interface RunningRead {
  callback: () => unknown;
  ended: Promise<void>;
}

const isThenable = (value: unknown): value is PromiseLike<unknown> =>
  typeof value === 'object' && value !== null && typeof (value as { then?: unknown }).then === 'function';

/**
 * Runs `callback` at once, then every `delay` ms while the user is active and polling is not
 * stopped. A read never starts while the last one of the same callback is on its way: a read
 * that lasts longer than `delay` is followed at its end, and a new run of the rule joins it.
 */
export function usePolling({ callback, delay = 5_000, stopPolling = false }: PollingOptions): void {
  const active = useUserActivity(300_000);
  const running = useRef<RunningRead | null>(null);

  useEffect(() => {
    let over = false;
    let timer: number | undefined;
    const repeating = active && !stopPolling;

    const start = () => {
      const result = callback();
      if (isThenable(result)) {
        const read: RunningRead = { callback, ended: Promise.resolve(result).then(ignore, ignore) };
        running.current = read;
        void read.ended.then(() => {
          if (running.current === read) running.current = null;
        });
      }
      wait();
    };
    const startWhenFree = () => {
      const busy = running.current;
      if (!busy) return start();
      void busy.ended.then(() => {
        if (!over && running.current === null) start();
      });
    };
    const wait = () => {
      if (repeating) timer = window.setTimeout(startWhenFree, delay);
    };

    if (running.current?.callback === callback) wait();
    else start();
    return () => {
      over = true;
      window.clearTimeout(timer);
    };
  }, [callback, delay, active, stopPolling]);
}

function ignore() {}
