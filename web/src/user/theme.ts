import { Color, onColor } from '../design-system';

/** The theme answer of the assistant API: `color1` and `color2`, each six hexadecimal digits. */
export type Theme = Record<string, unknown>;

type ColorKey = 'color1' | 'color2';

interface ThemeRow {
  color: ColorKey;
  property?: string;
  onProperty?: string;
  hoverProperty?: string;
}

const THEME_ROWS: ThemeRow[] = [
  { color: 'color1', property: '--tvq-primary', onProperty: '--tvq-on-primary', hoverProperty: '--tvq-primary-hover' },
  {
    color: 'color2',
    property: '--tvq-delft-blue',
    onProperty: '--tvq-on-delft-blue',
    hoverProperty: '--tvq-delft-blue-hover',
  },
  { color: 'color2', property: '--tvq-on-tertiary' },
  { color: 'color2', property: '--tvq-tertiary-hover' },
  { color: 'color1', property: '--tvq-ui-shell-header', onProperty: '--tvq-ui-shell-on-header' },
  { color: 'color1', property: '--tvq-chat-side-nav-active', onProperty: '--tvq-chat-side-nav-on-active' },
  {
    color: 'color1',
    property: '--tvq-chat-input-send-btn',
    onProperty: '--tvq-chat-input-on-send-btn',
    hoverProperty: '--tvq-chat-input-send-btn-hover',
  },
  { color: 'color1', hoverProperty: '--tvq-ui-shell-burger-menu-hover' },
];

const THEME_PROPERTIES = THEME_ROWS.flatMap((row) => [row.property, row.onProperty, row.hoverProperty]).filter(
  (name): name is string => name !== undefined,
);

const SIX_HEX_DIGITS = /^#?[0-9a-f]{6}$/i;

/** The theme's colour, when it is six hexadecimal digits (with or without "#"). */
function themeColor(theme: Theme, key: ColorKey): Color | undefined {
  const value = theme[key];
  return typeof value === 'string' && SIX_HEX_DIGITS.test(value) ? new Color(value) : undefined;
}

function hoverOf(color: Color): string {
  const hover = new Color(color.getHsl());
  hover.l += color.getContrast() > 100 ? -10 : 10;
  return hover.getHex();
}

/** Sets the theme's colours on the root element; a colour absent from the answer keeps its value. */
export function applyTheme(theme: unknown, root: HTMLElement = document.documentElement): void {
  if (typeof theme !== 'object' || theme === null || Array.isArray(theme)) return;
  const colors = { color1: themeColor(theme as Theme, 'color1'), color2: themeColor(theme as Theme, 'color2') };
  for (const row of THEME_ROWS) {
    const color = colors[row.color];
    if (!color) continue;
    if (row.property) root.style.setProperty(row.property, color.getHex());
    if (row.onProperty) root.style.setProperty(row.onProperty, onColor(color));
    if (row.hoverProperty) root.style.setProperty(row.hoverProperty, hoverOf(color));
  }
}

/** Removes every theme colour from the root element, so the stylesheet's values apply again. */
export function resetTheme(root: HTMLElement = document.documentElement): void {
  for (const name of THEME_PROPERTIES) root.style.removeProperty(name);
}
