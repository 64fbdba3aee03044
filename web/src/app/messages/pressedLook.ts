import type { BtnKind } from '../../design-system';

/** The look of a button that is on or off: pressed in the theme colour, else `offKind`. */
export function pressedLook(pressed: boolean, offKind: BtnKind) {
  return {
    'aria-pressed': pressed,
    kind: pressed ? ('theme' as const) : offKind,
    color: pressed ? ('delft-blue' as const) : undefined,
  };
}
