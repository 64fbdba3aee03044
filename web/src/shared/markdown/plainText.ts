// Text in which markdown finds nothing to mark: one line that starts with a letter and holds only
// letters, digits, spaces and sentence punctuation, with no address in it. It shows as it is.

const PLAIN_TEXT = /^\p{L}[\p{L}\p{N} \u00a0\u202f,.;?!'’()«»-]*$/u;
const BARE_ADDRESS = /www\./i;

export function isPlainText(text: string): boolean {
  return PLAIN_TEXT.test(text) && !text.endsWith(' ') && !BARE_ADDRESS.test(text);
}
