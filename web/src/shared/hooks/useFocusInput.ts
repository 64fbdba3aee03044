import { useEffect, useRef } from 'react';
import { appEvents, type AppEventBus } from '../eventBus';

/** Calls `handler` whenever the focus-input event fires, while the caller is mounted. */
export function useFocusInput(handler: () => void, bus: AppEventBus = appEvents): void {
  const latest = useRef(handler);
  latest.current = handler;
  useEffect(() => {
    const listener = () => latest.current();
    bus.on('focusInput', listener);
    return () => bus.off('focusInput', listener);
  }, [bus]);
}
