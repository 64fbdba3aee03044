export const GUTTER_WIDTH = 4;

/** Flex basis of a panel: its share of the inner width less its part of the gutters. */
export function flexBasis(size: number, panelCount: number): string {
  return `calc(${size}% - ${GUTTER_WIDTH * (panelCount - 1)}px)`;
}

/** A pair of neighbour sizes is usable when both lie in 0-100 and respect their minimums. */
export function isUsablePair(left: number, right: number, leftMin: number, rightMin: number): boolean {
  return (
    Number.isFinite(left) &&
    Number.isFinite(right) &&
    left >= 0 &&
    left <= 100 &&
    right >= 0 &&
    right <= 100 &&
    left >= leftMin &&
    right >= rightMin
  );
}

export function toFourDecimals(n: number): number {
  return Math.round(n * 10000) / 10000;
}

/** Width of an element including its margins. */
export function outerWidth(element: HTMLElement): number {
  const style = getComputedStyle(element);
  return (
    element.getBoundingClientRect().width + (parseFloat(style.marginLeft) || 0) + (parseFloat(style.marginRight) || 0)
  );
}

/** Width of an element without its padding and borders. */
export function innerWidth(element: HTMLElement): number {
  const style = getComputedStyle(element);
  return element.clientWidth - (parseFloat(style.paddingLeft) || 0) - (parseFloat(style.paddingRight) || 0);
}
