import { afterEach, describe, expect, it } from 'vitest';
import { Color, contrastRatio } from '../design-system';
import { applyTheme, resetTheme } from './theme';

const root = document.documentElement;
const property = (name: string) => root.style.getPropertyValue(name);

const COLOR1_PROPERTIES = [
  '--tvq-primary',
  '--tvq-on-primary',
  '--tvq-primary-hover',
  '--tvq-ui-shell-header',
  '--tvq-ui-shell-on-header',
  '--tvq-chat-side-nav-active',
  '--tvq-chat-side-nav-on-active',
  '--tvq-chat-input-send-btn',
  '--tvq-chat-input-on-send-btn',
  '--tvq-chat-input-send-btn-hover',
  '--tvq-ui-shell-burger-menu-hover',
];
const COLOR2_PROPERTIES = [
  '--tvq-delft-blue',
  '--tvq-on-delft-blue',
  '--tvq-delft-blue-hover',
  '--tvq-on-tertiary',
  '--tvq-tertiary-hover',
];

afterEach(() => root.removeAttribute('style'));

describe('applyTheme', () => {
  it.each([
    ['#3366cc', '#3366CC', '#ffffff', '#5C85D6'],
    ['f5c242', '#F5C242', '#000000', '#F2B212'],
    ['#646464', '#646464', '#ffffff', '#7E7E7E'],
  ])('color1 %s gives %s, on-colour %s and hover %s', (color1, color, on, hover) => {
    applyTheme({ color1 });
    expect([property('--tvq-primary'), property('--tvq-on-primary'), property('--tvq-primary-hover')]).toEqual([
      color,
      on,
      hover,
    ]);
    expect(property('--tvq-ui-shell-header')).toBe(color);
    expect(property('--tvq-chat-input-on-send-btn')).toBe(on);
    expect(property('--tvq-ui-shell-burger-menu-hover')).toBe(hover);
    expect(COLOR2_PROPERTIES.map(property)).toEqual(COLOR2_PROPERTIES.map(() => ''));
  });

  // Black or white by contrast; the first three had white by the luma rule, at 1.94:1 to 4:1.
  it.each([
    ['#00d800', '#000000'],
    ['#ff0000', '#000000'],
    ['#e53935', '#000000'],
    ['#0000ff', '#ffffff'],
    ['#3366cc', '#ffffff'],
    ['#808080', '#000000'],
    ['#767676', '#000000'],
    ['#707070', '#ffffff'],
    ['#ffff00', '#000000'],
  ])('the on-colour of %s is %s', (color1, on) => {
    applyTheme({ color1, color2: color1 });
    expect([
      property('--tvq-on-primary'),
      property('--tvq-ui-shell-on-header'),
      property('--tvq-on-delft-blue'),
    ]).toEqual([on, on, on]);
  });

  it('gives every sampled theme colour an on-colour of at least 4.5:1', () => {
    const steps = [0, 0x33, 0x66, 0x80, 0x99, 0xb9, 0xcc, 0xd8, 0xff];
    const hex = (byte: number) => byte.toString(16).padStart(2, '0');
    for (const r of steps)
      for (const g of steps)
        for (const b of steps) {
          const color = `#${hex(r)}${hex(g)}${hex(b)}`;
          applyTheme({ color1: color });
          const ratio = contrastRatio(new Color(color), new Color(property('--tvq-ui-shell-on-header')));
          expect(ratio, color).toBeGreaterThanOrEqual(4.5);
        }
  });

  it('sets color2 on its five properties, and a later answer with only color1 keeps them', () => {
    applyTheme({ color1: '#3366cc', color2: '#1b2a4a' });
    const color2Values = COLOR2_PROPERTIES.map(property);
    expect(color2Values).toEqual(['#1B2A4A', '#ffffff', '#293F6F', '#1B2A4A', '#1B2A4A']);
    applyTheme({ color1: '#f5c242' });
    expect(property('--tvq-primary')).toBe('#F5C242');
    expect(COLOR2_PROPERTIES.map(property)).toEqual(color2Values);
  });

  it.each([
    ['not an object', '#3366cc'],
    ['a list', ['#3366cc']],
    ['null', null],
    ['empty colours', { color1: '', color2: '' }],
    ['seven digits', { color1: '#3366cc0' }],
    ['not hexadecimal', { color1: '#33zz66' }],
    ['not text', { color1: 3366 }],
    ['markup', { color1: '<b>#3366cc</b>' }],
  ])('%s sets nothing', (_, answer) => {
    applyTheme(answer);
    expect(root.getAttribute('style') ?? '').toBe('');
  });
});

describe('resetTheme', () => {
  it('removes every theme property and nothing else', () => {
    root.style.setProperty('--other', 'kept');
    applyTheme({ color1: '#3366cc', color2: '#1b2a4a' });
    resetTheme();
    expect([...COLOR1_PROPERTIES, ...COLOR2_PROPERTIES].map(property).join('')).toBe('');
    expect(property('--other')).toBe('kept');
  });
});
