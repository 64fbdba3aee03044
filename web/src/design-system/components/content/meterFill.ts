/**
 * The filled share of a meter in percent, 0 to 100. Without all three numbers the fill is 0;
 * a value at or past the maximum fills it; an empty or reversed range fills nothing below its
 * maximum.
 */
export function meterFill(value?: number, minValue?: number, maxValue?: number): number {
  if (!isNumber(value) || !isNumber(minValue) || !isNumber(maxValue)) return 0;
  if (value >= maxValue) return 100;
  if (maxValue <= minValue) return 0;
  const fill = (100 * (value - minValue)) / (maxValue - minValue);
  return Math.min(100, Math.max(0, fill));
}

function isNumber(n: number | undefined): n is number {
  return typeof n === 'number' && Number.isFinite(n);
}
