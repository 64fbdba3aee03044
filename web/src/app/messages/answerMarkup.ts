// The answer text as the markdown view receives it: citation markers become the citation
// element and double backslashes are kept as written. Code spans and blocks stay untouched.

import { markdownBlocks } from './markdownBlocks';

const MARKER = /\[(\d+)\]/g;

const FENCE = /^ {0,3}(`{3,}|~{3,})/;

/** Where the fenced block opened at `start` ends: after its closing fence line, or at the end. */
function fenceEnd(text: string, start: number, fence: string): number {
  const closing = new RegExp(`^ {0,3}${fence[0] === '`' ? '`' : '~'}{${fence.length},}[ \\t]*$`);
  let line = text.indexOf('\n', start);
  while (line >= 0) {
    const next = text.indexOf('\n', line + 1);
    const body = text.slice(line + 1, next < 0 ? text.length : next);
    if (closing.test(body)) return next < 0 ? text.length : next;
    line = next;
  }
  return text.length;
}

/** Where the code span opened by the backtick run at `start` ends, or -1 when it is not closed. */
function spanEnd(text: string, start: number, run: number): number {
  let at = start + run;
  for (;;) {
    const next = text.indexOf('`', at);
    if (next < 0) return -1;
    let length = 0;
    while (text[next + length] === '`') length += 1;
    if (length === run) return next + length;
    at = next + length;
  }
}

/** Pieces of the text, each marked as code (fenced block or code span) or not. */
export function splitCode(text: string): { code: boolean; text: string }[] {
  const pieces: { code: boolean; text: string }[] = [];
  let plainStart = 0;
  const code = (from: number, to: number) => {
    if (from > plainStart) pieces.push({ code: false, text: text.slice(plainStart, from) });
    pieces.push({ code: true, text: text.slice(from, to) });
    plainStart = to;
  };
  let i = 0;
  while (i < text.length) {
    if (i === 0 || text[i - 1] === '\n') {
      const fence = FENCE.exec(text.slice(i, text.indexOf('\n', i) < 0 ? undefined : text.indexOf('\n', i)));
      if (fence) {
        const to = fenceEnd(text, i, fence[1]);
        code(i, to);
        i = to;
        continue;
      }
    }
    if (text[i] === '`') {
      let run = 0;
      while (text[i + run] === '`') run += 1;
      const to = spanEnd(text, i, run);
      if (to >= 0) {
        code(i, to);
        i = to;
      } else i += run;
      continue;
    }
    i += 1;
  }
  if (plainStart < text.length) pieces.push({ code: false, text: text.slice(plainStart) });
  return pieces;
}

const attribute = (value: string) => value.replace(/&/g, '&amp;').replace(/"/g, '&quot;');

/** A block of an answer and its rewritten text; `first` markers come before it in the answer. */
export interface AnswerBlock {
  text: string;
  first: number;
  markup: string;
  markers: number;
}

function rewrite(text: string, messageId: string, first: number): AnswerBlock {
  let position = first;
  const markup = splitCode(text)
    .map((piece) => {
      if (piece.code) return piece.text;
      return piece.text
        .replace(MARKER, (_, digits: string) => {
          position += 1;
          return `<SourcesCitationButton message-id="${attribute(messageId)}" source-number="${digits}" source-position="${position}"/>`;
        })
        .replace(/\\\\/g, '\\\\\\');
    })
    .join('');
  return { text, first, markup, markers: position - first };
}

/** The text with markers replaced by the citation element and runs of two backslashes made three. */
export function answerMarkup(text: string, messageId: string): string {
  return rewrite(text, messageId, 0).markup;
}

/**
 * The answer cut into its markdown blocks, each rewritten, markers numbered across them. A block
 * of `previous` (the same answer's blocks) with the same text and place is taken as it is, so a
 * growing answer rewrites only its last blocks.
 */
export function answerBlocks(text: string, messageId: string, previous: readonly AnswerBlock[] = []): AnswerBlock[] {
  let first = 0;
  return markdownBlocks(text).map((block, index) => {
    const known = previous[index];
    const rewritten = known && known.text === block && known.first === first ? known : rewrite(block, messageId, first);
    first += rewritten.markers;
    return rewritten;
  });
}
