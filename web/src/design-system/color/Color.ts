/**
 * A colour value accepted by `Color`: hexadecimal text, an [h, s, l] triple or another colour;
 * null and undefined mean no value.
 */
export type ColorInput = string | number[] | { h: number; s: number; l: number } | null | undefined;

const HEX6 = /^[0-9a-f]{6}/i;

/**
 * A colour held as hue (0 to under 360), saturation and lightness (0-100). The fields may be
 * changed directly; every reading method normalises them first. Malformed text leaves the
 * colour as it was.
 */
export class Color {
  h = 0;
  s = 0;
  l = 0;
  resultList: Color[];
  workList: Color[] = [];
  step = 0;
  elm: unknown = undefined;

  constructor(value?: ColorInput) {
    if (value === undefined || value === null) this.setHex('#000000');
    else if (typeof value === 'object' && !Array.isArray(value)) {
      this.h = value.h;
      this.s = value.s;
      this.l = value.l;
      this.validateHsl();
    } else this.setColor(value);
    this.resultList = [this];
  }

  setColor(value: ColorInput): this {
    if (value === undefined || value === null) return this;
    if (Array.isArray(value)) return this.setHsl(value);
    return this.setHex(String(value));
  }

  setHsl([h, s, l]: number[]): this {
    this.h = h;
    this.s = s;
    this.l = l;
    this.validateHsl();
    return this;
  }

  validateHsl(): void {
    const finite = (n: number) => (Number.isFinite(n) ? n : 0);
    this.h = finite(this.h) % 360;
    if (this.h < 0) this.h += 360;
    this.s = Math.min(100, Math.max(0, finite(this.s)));
    this.l = Math.min(100, Math.max(0, finite(this.l)));
  }

  setHex(text: string): this {
    const hex = text.startsWith('#') ? text.slice(1) : text;
    if (!HEX6.test(hex)) return this;
    return this.setRgb([0, 2, 4].map((at) => parseInt(hex.slice(at, at + 2), 16)));
  }

  setRgb([red, green, blue]: number[]): this {
    const r = red / 255;
    const g = green / 255;
    const b = blue / 255;
    const max = Math.max(r, g, b);
    const min = Math.min(r, g, b);
    const l = (max + min) / 2;
    let h = 0;
    let s = 0;
    if (max !== min) {
      const d = max - min;
      s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
      if (max === r) h = (g - b) / d + (g < b ? 6 : 0);
      else if (max === g) h = (b - r) / d + 2;
      else h = (r - g) / d + 4;
      h /= 6;
    }
    this.h = h * 360;
    this.s = s * 100;
    this.l = l * 100;
    this.validateHsl();
    return this;
  }

  getRgb(): [number, number, number] {
    this.validateHsl();
    const h = this.h / 360;
    const s = this.s / 100;
    const l = this.l / 100;
    if (s === 0) {
      const grey = Math.round(l * 255);
      return [grey, grey, grey];
    }
    const q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const p = 2 * l - q;
    return [h + 1 / 3, h, h - 1 / 3].map((t) => Math.round(this.hue2rgb(p, q, t) * 255)) as [number, number, number];
  }

  getHex(): string {
    return `#${this.getRgb()
      .map((byte) => this.toHexByte(byte))
      .join('')}`.toUpperCase();
  }

  getHsl(): [number, number, number] {
    this.validateHsl();
    return [this.h, this.s, this.l];
  }

  getContrast(): number {
    const [r, g, b] = this.getRgb();
    return 0.299 * r + 0.587 * g + 0.114 * b;
  }

  isLight(threshold = 127): boolean {
    return this.getContrast() > threshold;
  }

  isDark(): boolean {
    return !this.isLight();
  }

  hue2rgb(p: number, q: number, t: number): number {
    let x = t;
    if (x < 0) x += 1;
    if (x > 1) x -= 1;
    if (x < 1 / 6) return p + (q - p) * 6 * x;
    if (x < 1 / 2) return q;
    if (x < 2 / 3) return p + (q - p) * (2 / 3 - x) * 6;
    return p;
  }

  toHexByte(byte: number): string {
    return byte.toString(16).padStart(2, '0');
  }
}
