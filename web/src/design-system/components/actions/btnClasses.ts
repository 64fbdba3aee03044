import type { BtnKind, Size, ThemeColor } from '../../core/types';

export interface BtnLook {
  kind?: BtnKind;
  color?: ThemeColor;
  size?: Size;
  hasIconOnly?: boolean;
  fullWidth?: boolean;
}

/** The `btn` modifiers for a look; kind "theme" takes its modifier from the colour. */
export function btnModifiers(prefix: string, look: BtnLook): Record<string, boolean> {
  const b = `${prefix}-btn`;
  const { kind, color, size, hasIconOnly, fullWidth } = look;
  return {
    [`${b}--${kind}`]: kind !== undefined && kind !== 'theme',
    [`${b}--${color}`]: kind === 'theme' && color !== undefined,
    [`${b}--icon`]: Boolean(hasIconOnly),
    [`${b}--full-width`]: Boolean(fullWidth),
    [`${b}--${size}`]: size !== undefined,
  };
}
