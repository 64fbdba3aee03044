import { describe, expect, it } from 'vitest';
import { Color } from './Color';
import { contrastRatio } from './contrast';

describe('contrastRatio', () => {
  it.each([
    ['#000000', '#ffffff', 21],
    ['#ffffff', '#ffffff', 1],
    ['#767676', '#ffffff', 4.54],
    ['#00b9ff', '#ffffff', 2.24],
    ['#ffffff', '#007ead', 4.58],
  ])('%s on %s is %s:1', (a, b, ratio) => {
    expect(contrastRatio(new Color(a), new Color(b))).toBeCloseTo(ratio, 2);
  });
});
