import type { ComponentProps } from 'react';
import type { MenuItems } from '@headlessui/react';

export type Anchor = NonNullable<ComponentProps<typeof MenuItems>['anchor']>;

/** Alignments accepted by menus and pop-overs, such as "bottom-right". */
export type Align =
  | 'top'
  | 'bottom'
  | 'left'
  | 'right'
  | 'top-left'
  | 'top-right'
  | 'bottom-left'
  | 'bottom-right';

export const ANCHOR_GAP = '0.75rem';

/** "bottom-right" anchors at "bottom start", "top-left" at "top end"; the gap is fixed. */
export function anchorFor(align: string): Anchor {
  const to = align.replace('-right', ' start').replace('-left', ' end');
  return { to, gap: ANCHOR_GAP } as Anchor;
}
