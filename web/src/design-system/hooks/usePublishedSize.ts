import { useLayoutEffect, type RefObject } from 'react';

/**
 * While `enabled`, keeps the custom property `property` of the root element at the width or the
 * height of `element`, in pixels, and removes it afterwards: what floats over the page reads it to
 * keep clear of the element.
 */
export function usePublishedSize(
  element: RefObject<HTMLElement | null>,
  property: string,
  side: 'width' | 'height',
  enabled = true,
) {
  useLayoutEffect(() => {
    const target = element.current;
    if (!enabled || !target) return undefined;
    const root = document.documentElement.style;
    const publish = () => root.setProperty(property, `${target.getBoundingClientRect()[side]}px`);
    publish();
    // Test documents without layout have no ResizeObserver.
    const observer = typeof ResizeObserver === 'undefined' ? undefined : new ResizeObserver(publish);
    observer?.observe(target);
    return () => {
      observer?.disconnect();
      root.removeProperty(property);
    };
  }, [element, property, side, enabled]);
}
