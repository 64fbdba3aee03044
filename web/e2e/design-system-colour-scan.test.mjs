// Rules of the built sheet take their colours from the design tokens; the only literal colours
// are the few the looks fix (shadows, the white focus ring, the header action tints, the gradient
// title's fallback, the gradient full-screen message and the base link colour).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { stylesheetPageHooks } from './design-system-sheet.mjs';

// `transparent` is no colour of its own; the minifier may write it as #0000.
const ALLOWED = [
  'transparent',
  'white',
  'rgba(0, 0, 0, 0.16)',
  'rgba(0, 0, 0, 0.23)',
  'rgba(36, 53, 106, 0.2)',
  'rgba(36, 53, 106, 0.07)',
  '#c1c8dc',
  '#24356a',
  '#614ece',
  '#007ead',
  '#111827',
];

const sheet = stylesheetPageHooks({ '/scan.html': '<p id="probe">x</p>' });

test('no rule of the sheet writes a colour literal beyond the fixed few', async () => {
  const page = await sheet.open('/scan.html');
  const { found, allowed } = await page.evaluate((allowedLiterals) => {
    const probe = document.getElementById('probe');
    const normalise = (literal) => {
      probe.style.color = '';
      probe.style.color = literal;
      return getComputedStyle(probe).color;
    };
    const keywords = new Set(['transparent', 'currentcolor', 'inherit', 'initial', 'unset', 'revert']);
    const literals = /#[0-9a-f]{3,8}\b|(?:rgb|hsl|hwb|lab|lch|oklab|oklch|color)a?\([^)]*\)|[a-z][a-z-]*/gi;
    const hits = new Map();
    const visit = (rules) => {
      for (const rule of rules) {
        if (rule.cssRules) visit(rule.cssRules);
        if (!rule.style) continue;
        for (const declaration of rule.style.cssText.split(';')) {
          const colon = declaration.indexOf(':');
          const property = declaration.slice(0, colon).trim();
          // Token declarations hold the palette; every other declaration must not.
          if (colon < 0 || property.startsWith('--')) continue;
          const value = declaration.slice(colon + 1).replace(/var\([^)]*\)/g, '');
          for (const [word] of value.matchAll(literals)) {
            if (keywords.has(word.toLowerCase()) || !CSS.supports('color', word)) continue;
            hits.set(normalise(word), `${rule.selectorText ?? rule.cssText.slice(0, 40)} { ${property} }`);
          }
        }
      }
    };
    for (const sheet of document.styleSheets) visit(sheet.cssRules);
    return { found: [...hits], allowed: allowedLiterals.map(normalise) };
  }, ALLOWED);
  const unexpected = found.filter(([colour]) => !allowed.includes(colour));
  assert.deepEqual(unexpected, []);
  // The scan sees the literals that are there: the elevation and the focus ring's white.
  const colours = found.map(([colour]) => colour);
  assert.ok(colours.includes('rgba(0, 0, 0, 0.16)') && colours.includes('rgb(255, 255, 255)'), colours.join(' '));
  await page.close();
});
