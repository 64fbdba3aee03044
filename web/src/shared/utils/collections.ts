/** The list without repeated values, each kept at its first position. */
export function uniqueValues<T>(list: readonly T[]): T[] {
  return [...new Set(list)];
}

const later = (a: string, b: string) => new Date(a).getTime() > new Date(b).getTime();

/** Sort comparer, latest first; never 0. */
export function compareDatesDesc(a: string, b: string): number {
  return later(a, b) ? -1 : 1;
}

/** Sort comparer, earliest first; never 0. */
export function compareDatesAsc(a: string, b: string): number {
  return later(a, b) ? 1 : -1;
}
