import { useLayoutEffect, useRef, type RefObject } from 'react';

export interface ReturnFocusProps {
  /** What is shown while this is mounted; the focus inside it when it goes is the focus to give back. */
  within?: RefObject<HTMLElement | null>;
  /** Where the focus goes when the control it came from is gone. */
  fallback?: () => void;
}

// How many frames a focus that did not take is tried again (a closing dialog may still keep the
// rest of the page inert for a frame or two).
const TRIES = 10;

function focusedElement(): HTMLElement | null {
  const active = document.activeElement;
  return active instanceof HTMLElement && active !== document.body && active.isConnected ? active : null;
}

/** Whether the focus is nowhere, or still inside `container`. */
function focusLost(container: HTMLElement | null): boolean {
  const active = focusedElement();
  return !active || Boolean(container?.contains(active));
}

function focusSoon(element: HTMLElement, container: HTMLElement | null, tries = TRIES) {
  element.focus();
  if (document.activeElement === element || tries === 0) return;
  requestAnimationFrame(() => {
    if (element.isConnected && focusLost(container)) focusSoon(element, container, tries - 1);
  });
}

/**
 * Placed before what a control opens (a drawer, a panel), mounted while it is shown: when it
 * goes and the focus went with it, the focus goes back to the control that had it when it came,
 * or to `fallback` when that control is gone too.
 */
export function ReturnFocus({ within, fallback }: ReturnFocusProps) {
  const latest = useRef(fallback);
  useLayoutEffect(() => {
    latest.current = fallback;
  });
  useLayoutEffect(() => {
    const opener = focusedElement();
    return () => {
      // Read as it goes: the container is drawn after this mounts, and is still there now.
      // eslint-disable-next-line react-hooks/exhaustive-deps -- see above
      const container = within?.current ?? null;
      // After the commit that takes the shown part away.
      queueMicrotask(() => {
        if (!focusLost(container)) return;
        if (opener?.isConnected && !container?.contains(opener)) focusSoon(opener, container);
        else latest.current?.();
      });
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the opener is the one of the mount
  }, []);
  return null;
}
