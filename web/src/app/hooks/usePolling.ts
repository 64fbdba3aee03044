import { useEffect } from 'react';
import { useUserActivity } from './useUserActivity';

export interface PollingOptions {
  callback: () => void;
  delay?: number;
  stopPolling?: boolean;
}

/** Runs `callback` at once, then every `delay` ms while the user is active and polling is not stopped. */
export function usePolling({ callback, delay = 5_000, stopPolling = false }: PollingOptions): void {
  const active = useUserActivity(300_000);
  useEffect(() => {
    callback();
    if (!active || stopPolling) return undefined;
    const interval = window.setInterval(callback, delay);
    return () => window.clearInterval(interval);
  }, [callback, delay, active, stopPolling]);
}
