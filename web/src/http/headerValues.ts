// Header values built from data. A request header carries bytes the platform reads as Latin-1
// at best (and `fetch` refuses anything beyond it), so text outside printable ASCII travels
// escaped, in a form the platform reads back exactly.

const PLAIN = /^[\x21-\x7e](?:[\x20-\x7e]*[\x21-\x7e])?$/;
const LONE_SURROGATE = /[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g;
const BEYOND_ASCII = /[\u007f-\uffff]/g;

/**
 * Printable ASCII without "%" and without blanks at its ends goes as it is; any other text as
 * its UTF-8 bytes percent-encoded, so that percent-decoding always gives the text back.
 */
export function headerText(value: string): string {
  if (PLAIN.test(value) && !value.includes('%')) return value;
  return encodeURIComponent(value.replace(LONE_SURROGATE, '\ufffd'));
}

/** JSON text with every character beyond ASCII written as a \u escape: the same JSON value, in ASCII. */
export function headerJson(value: unknown): string {
  return (JSON.stringify(value) ?? 'null').replace(
    BEYOND_ASCII,
    (char) => `\\u${char.charCodeAt(0).toString(16).padStart(4, '0')}`,
  );
}
