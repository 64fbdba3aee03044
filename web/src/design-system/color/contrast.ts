// Contrast between colours as WCAG 2 measures it, from their relative luminance.

import { Color } from './Color';

function channel(byte: number): number {
  const value = byte / 255;
  return value <= 0.04045 ? value / 12.92 : ((value + 0.055) / 1.055) ** 2.4;
}

/** The relative luminance of `color`, from 0 (black) to 1 (white). */
export function relativeLuminance(color: Color): number {
  const [r, g, b] = color.getRgb();
  return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b);
}

/** The contrast ratio of two colours, from 1 to 21. */
export function contrastRatio(a: Color, b: Color): number {
  const [light, dark] = [relativeLuminance(a), relativeLuminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

const BLACK = new Color('#000000');
const WHITE = new Color('#ffffff');

/** The text colour for `background`: black or white, whichever stands out more. */
export function onColor(background: Color): '#000000' | '#ffffff' {
  return contrastRatio(background, BLACK) > contrastRatio(background, WHITE) ? '#000000' : '#ffffff';
}
