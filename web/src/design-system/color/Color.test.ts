import { Color } from './Color';

describe('Color', () => {
  it('reads back hexadecimal text in upper case', () => {
    expect(new Color('#614ece').getHex()).toBe('#614ECE');
    expect(new Color('614ece').getHex()).toBe('#614ECE');
    expect(new Color().getHex()).toBe('#000000');
  });

  it.each([
    [-10, '#4633B6'],
    [10, '#8576D9'],
  ])('changing the lightness by %i gives %s', (delta, hex) => {
    const colour = new Color('#614ece');
    colour.l += delta;
    expect(colour.getHex()).toBe(hex);
  });

  it('judges light and dark by luma with a strict threshold', () => {
    const iris = new Color('#614ece');
    expect(iris.getContrast()).toBeCloseTo(98.3, 1);
    expect(iris.isLight()).toBe(false);
    expect(iris.isLight(100)).toBe(false);
    expect(iris.isLight(90)).toBe(true);
    expect(new Color('#808080').isLight()).toBe(true);
    expect(new Color('#7F7F7F').isDark()).toBe(true);
  });

  it('normalises hue, saturation and lightness before every reading', () => {
    const colour = new Color([-30, 150, -5]);
    expect(colour.getHsl()).toEqual([330, 100, 0]);
    colour.h = 725;
    colour.l = 50;
    expect(colour.getHsl()).toEqual([5, 100, 50]);
    expect(new Color([0, 0, 50]).getRgb()).toEqual([128, 128, 128]);
  });

  it('takes null as no value', () => {
    expect(new Color(null).getHex()).toBe('#000000');
    expect(new Color('#614ece').setColor(null).getHex()).toBe('#614ECE');
  });

  it('copies another colour', () => {
    const copy = new Color(new Color('#00b9ff'));
    expect(copy.getHex()).toBe('#00B9FF');
    expect(copy.resultList).toEqual([copy]);
  });

  it.each(['#abc', 'abc', 'garbage', '', '#12345', '#gg0000'])(
    'leaves the colour unchanged for malformed text %j',
    (text) => {
      const colour = new Color('#614ece');
      colour.setColor(text);
      expect(colour.getHex()).toBe('#614ECE');
      expect(new Color(text).getHex()).toBe('#000000');
      expect(colour.getHsl().every(Number.isFinite)).toBe(true);
    },
  );

  it('never yields NaN from non-numeric channels', () => {
    const colour = new Color([Number.NaN, Number.POSITIVE_INFINITY, 40]);
    expect(colour.getHsl()).toEqual([0, 0, 40]);
    colour.s = Number.NaN;
    expect(colour.getHex()).toMatch(/^#[0-9A-F]{6}$/);
  });
});
