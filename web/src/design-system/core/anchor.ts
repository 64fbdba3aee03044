import type { ComponentProps } from 'react';
import type { MenuItems } from '@headlessui/react';

export type Anchor = NonNullable<ComponentProps<typeof MenuItems>['anchor']>;

/** Alignments accepted by menus and pop-overs, such as "bottom-right". */
export type Align = 'top' | 'bottom' | 'left' | 'right' | 'top-left' | 'top-right' | 'bottom-left' | 'bottom-right';

export const ANCHOR_GAP = '0.75rem';
/** The least distance from an anchored panel to the window's edges. */
export const ANCHOR_PADDING = '0.5rem';

/** "bottom-right" anchors at "bottom start", "top-left" at "top end"; gap and window padding are fixed. */
export function anchorFor(align: string): Anchor {
  const to = align.replace('-right', ' start').replace('-left', ' end');
  return { to, gap: ANCHOR_GAP, padding: ANCHOR_PADDING } as Anchor;
}
