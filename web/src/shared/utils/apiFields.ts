// Readers of the fields of the platform's answers. Each field is read by its type: a field of
// another type counts as absent, so an odd answer never reaches a screen as it came.

export type ApiRecord = Record<string, unknown>;

export const isRecord = (value: unknown): value is ApiRecord =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

/** The record, or an empty one for any other value. */
export const recordOf = (value: unknown): ApiRecord => (isRecord(value) ? value : {});

/** The list, or an empty one for any other value. */
export const listOf = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

/** The records of a list; entries of another type are left out. */
export const recordsOf = (value: unknown): ApiRecord[] => listOf(value).filter(isRecord);

export const textOf = (value: unknown): string | undefined => (typeof value === 'string' ? value : undefined);

/** A text, or a finite number written as text (ids and record numbers come as either). */
export const textOrNumberOf = (value: unknown): string | undefined =>
  typeof value === 'number' && Number.isFinite(value) ? String(value) : textOf(value);

export const numberOf = (value: unknown): number | undefined =>
  typeof value === 'number' && Number.isFinite(value) ? value : undefined;

export const booleanOf = (value: unknown): boolean | undefined => (typeof value === 'boolean' ? value : undefined);

/** The record without its absent fields, so that merging it keeps what it lacks. */
export function withoutAbsent<T extends object>(record: T): T {
  return Object.fromEntries(Object.entries(record).filter(([, value]) => value !== undefined)) as T;
}
