/** The file extensions an upload accepts, in this order. */
export const UPLOAD_EXTENSIONS = ['.json', '.pdf', '.md', '.txt', '.docx', '.html', '.xlsx', '.csv'] as const;

/** A dot and the text after the last dot of the name (the whole name when it has none). */
export function fileExtensionOf(name: string): string {
  return `.${name.slice(name.lastIndexOf('.') + 1)}`;
}

/** Whether the file's extension is one of `extensions`, compared exactly. */
export function hasExtensionIn(file: { name: string }, extensions: readonly string[]): boolean {
  return extensions.includes(fileExtensionOf(file.name));
}

const BYTES_PER_MEBIBYTE = 1_048_576;

/**
 * An assistant's size limit in megabytes as bytes: below 1000 one megabyte is 1,048,576 bytes;
 * from 1000 each thousand is 1,073,741,824 bytes, and so on by steps of a thousand.
 */
export function megabytesToBytes(megabytes: number): number {
  if (!Number.isFinite(megabytes) || megabytes <= 0) return 0;
  const steps = Math.max(0, Math.floor(Math.log10(megabytes) / 3));
  return (megabytes / 1000 ** steps) * BYTES_PER_MEBIBYTE * 1024 ** steps;
}

const UNITS = ['byte', 'kilobyte', 'megabyte', 'gigabyte', 'terabyte'] as const;

/** A size in bytes in the locale's short unit form, by powers of 1024: "0", "1 kB", "10 MB". */
export function formatBytes(bytes: number, locale: string): string {
  if (!Number.isFinite(bytes) || bytes <= 0) return '0';
  const power = Math.min(UNITS.length - 1, Math.floor(Math.log(bytes) / Math.log(1024)));
  const value = Math.round((bytes / 1024 ** power) * 100) / 100;
  return new Intl.NumberFormat(locale, { style: 'unit', unit: UNITS[power], unitDisplay: 'short' }).format(value);
}

/** Bytes in compact notation with the narrow unit display ("10MB"). */
export function formatCompactBytes(bytes: number, locale: string): string {
  return new Intl.NumberFormat(locale, {
    style: 'unit',
    unit: 'byte',
    notation: 'compact',
    unitDisplay: 'narrow',
  }).format(bytes);
}
