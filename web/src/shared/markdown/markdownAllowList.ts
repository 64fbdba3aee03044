// What the markdown view may render from platform text: the elements that markdown itself
// produces, each with the attributes it needs. Raw HTML naming any other tag is shown as the
// text it was written as; addresses go through the address rules of the sanitiser.

import type { CSSProperties } from 'react';

/** Tags that raw HTML in the text may use; every other tag stays text. */
const RAW_TAGS = new Set([
  'a',
  'blockquote',
  'br',
  'code',
  'del',
  'em',
  'h1',
  'h2',
  'h3',
  'h4',
  'h5',
  'h6',
  'hr',
  'img',
  'li',
  'mark',
  'ol',
  'p',
  'pre',
  'strong',
  'sup',
  'table',
  'tbody',
  'td',
  'th',
  'thead',
  'tr',
  'ul',
]);

/** Elements the markdown rules produce besides those: footnotes and task items. */
const RENDERED_TAGS = new Set([...RAW_TAGS, 'div', 'footer', 'input']);

/** Attributes kept on a raw tag, by tag; any tag may lose all of them. */
const RAW_ATTRIBUTES: Record<string, readonly string[]> = {
  a: ['href', 'title'],
  img: ['src', 'alt', 'title'],
  th: ['align'],
  td: ['align'],
  ol: ['start'],
};

/** The application's own citation element and what it carries. */
export const CITATION_ELEMENT = 'SourcesCitationButton';
const CITATION_ATTRIBUTES = [
  'message-id',
  'source-number',
  'source-position',
  'messageId',
  'sourceNumber',
  'sourcePosition',
];

/** Properties kept on a rendered element, by tag (React names). */
const RENDERED_PROPS: Record<string, readonly string[]> = {
  a: ['href', 'title'],
  img: ['src', 'alt', 'title'],
  th: ['align', 'style'],
  td: ['align', 'style'],
  ol: ['start'],
  code: ['className'],
  input: ['type', 'checked', 'readOnly'],
};

const ALIGNMENTS = new Set(['left', 'right', 'center']);

// A refused tag is set aside before parsing: one private-use character stands in its place,
// so that nothing inside it reads as markup, and the rendering puts its text back.
const FIRST_STAND_IN = 0xf0000;
const STAND_INS = 0xfffe;
const STAND_IN = /[\u{F0000}-\u{FFFFD}]/gu;

// A `<` that may open markup: a tag, a closing tag, a declaration or a processing instruction.
const OPENING = /<(?:(\/?)([A-Za-z][A-Za-z0-9-]*)|[!?])/g;
const AUTOLINK =
  /<(?:[A-Za-z][A-Za-z0-9+.-]{1,31}:[^\s<>]*|[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*)>/y;
// What an autolink may hold: it ends at the first blank, `<` or `>`.
const AUTOLINK_RUN = /[^\s<>]*/y;
// An autolink longer than this stays a refused `<`.
const LONGEST_AUTOLINK = 2100;
// A tag longer than this is set aside by its `<` alone.
const LONGEST_TAG = 4096;

const isCitation = (tag: string, citations: boolean) =>
  citations && tag.toLowerCase() === CITATION_ELEMENT.toLowerCase();

/** Where a text that grows at its end may take the marking of this one up again. */
export interface MarkingResume {
  source: string;
  citations: boolean;
  /** The first `<` whose reading more text could change; the marking before it holds. */
  at: number;
  markedLength: number;
  refusedCount: number;
}

/** A text with its refused tags set aside, and their texts in the order of their stand-ins. */
export interface MarkedText {
  text: string;
  refused: string[];
  resume: MarkingResume;
}

// The rest of a tag after its name, read one character at a time: `(?:\s+attribute(?:\s*=\s*value)?)*\s*\/?>`
// with attribute `[^\s"'>/=]+` and value `"[^"]*"`, `'[^']*'` or `[^\s"'=<>\`]+`.
const TagState = {
  AfterName: 0,
  Blank: 1,
  Name: 2,
  BlankAfterName: 3,
  Equals: 4,
  Double: 5,
  Single: 6,
  AfterValue: 7,
  Unquoted: 8,
  Slash: 9,
} as const;
type TagState = (typeof TagState)[keyof typeof TagState];
const STATES = 10;
const Char = { Blank: 0, Slash: 1, Close: 2, Equals: 3, Double: 4, Single: 5, Open: 6, Backtick: 7, Other: 8 } as const;
type Char = (typeof Char)[keyof typeof Char];
const CHARS = 9;
const FAIL = -1;
const DONE = -2;
/** Not decided before the end of the text. */
const OPEN = -3;

function charClass(code: number): Char {
  switch (code) {
    case 0x2f:
      return Char.Slash;
    case 0x3e:
      return Char.Close;
    case 0x3d:
      return Char.Equals;
    case 0x22:
      return Char.Double;
    case 0x27:
      return Char.Single;
    case 0x3c:
      return Char.Open;
    case 0x60:
      return Char.Backtick;
  }
  // The blanks of `\s`.
  if (
    (code >= 0x09 && code <= 0x0d) ||
    code === 0x20 ||
    code === 0xa0 ||
    code === 0x1680 ||
    (code >= 0x2000 && code <= 0x200a) ||
    code === 0x2028 ||
    code === 0x2029 ||
    code === 0x202f ||
    code === 0x205f ||
    code === 0x3000 ||
    code === 0xfeff
  )
    return Char.Blank;
  return Char.Other;
}

/** The next state for a state and a character class, or FAIL, or DONE at a `>` that ends the tag. */
const STEP = (() => {
  const table = new Int8Array(STATES * CHARS).fill(FAIL);
  const set = (state: TagState, chars: readonly Char[], next: number) => {
    for (const char of chars) table[state * CHARS + char] = next;
  };
  const all = [
    Char.Blank,
    Char.Slash,
    Char.Close,
    Char.Equals,
    Char.Double,
    Char.Single,
    Char.Open,
    Char.Backtick,
    Char.Other,
  ];
  const nameChars = [Char.Open, Char.Backtick, Char.Other];
  const end = (state: TagState) => {
    set(state, [Char.Slash], TagState.Slash);
    set(state, [Char.Close], DONE);
  };
  set(TagState.AfterName, [Char.Blank], TagState.Blank);
  end(TagState.AfterName);
  set(TagState.Blank, [Char.Blank], TagState.Blank);
  set(TagState.Blank, nameChars, TagState.Name);
  end(TagState.Blank);
  set(TagState.Name, nameChars, TagState.Name);
  set(TagState.Name, [Char.Blank], TagState.BlankAfterName);
  set(TagState.Name, [Char.Equals], TagState.Equals);
  end(TagState.Name);
  set(TagState.BlankAfterName, [Char.Blank], TagState.BlankAfterName);
  set(TagState.BlankAfterName, [Char.Equals], TagState.Equals);
  set(TagState.BlankAfterName, nameChars, TagState.Name);
  end(TagState.BlankAfterName);
  set(TagState.Equals, [Char.Blank], TagState.Equals);
  set(TagState.Equals, [Char.Double], TagState.Double);
  set(TagState.Equals, [Char.Single], TagState.Single);
  set(TagState.Equals, [Char.Slash, Char.Other], TagState.Unquoted);
  set(TagState.Double, all, TagState.Double);
  set(TagState.Double, [Char.Double], TagState.AfterValue);
  set(TagState.Single, all, TagState.Single);
  set(TagState.Single, [Char.Single], TagState.AfterValue);
  set(TagState.AfterValue, [Char.Blank], TagState.Blank);
  end(TagState.AfterValue);
  set(TagState.Unquoted, [Char.Slash, Char.Other], TagState.Unquoted);
  set(TagState.Unquoted, [Char.Blank], TagState.Blank);
  set(TagState.Unquoted, [Char.Close], DONE);
  set(TagState.Slash, [Char.Close], DONE);
  return table;
})();

/**
 * For every position from `from` on, where a tag whose name ends there would end: the index of
 * its `>`, FAIL, or OPEN when the text ends first. One pass from the end of the text, so the
 * whole text costs as much as one reading, however many `<` it holds.
 */
function tagEnds(text: string, from: number): Int32Array {
  const ends = new Int32Array(text.length - from + 1);
  let next = new Int32Array(STATES).fill(OPEN);
  let current = new Int32Array(STATES);
  ends[text.length - from] = OPEN;
  for (let at = text.length - 1; at >= from; at--) {
    const row = charClass(text.charCodeAt(at));
    for (let state = 0; state < STATES; state++) {
      const step = STEP[state * CHARS + row];
      current[state] = step >= 0 ? next[step] : step === DONE ? at : FAIL;
    }
    ends[at - from] = current[TagState.AfterName];
    [next, current] = [current, next];
  }
  return ends;
}

/** One reading of a text: what it has marked so far, and where more text could change it. */
interface Marking {
  text: string;
  citations: boolean;
  marked: string;
  copied: number;
  refused: string[];
  resume?: MarkingResume;
  ends?: { from: number; at: Int32Array };
  nextClose: number;
}

/** Notes that the reading of the `<` at `at` waits on text not there yet, unless an earlier one does. */
function hold(marking: Marking, at: number) {
  marking.resume ??= {
    source: marking.text,
    citations: marking.citations,
    at,
    markedLength: marking.marked.length + at - marking.copied,
    refusedCount: marking.refused.length,
  };
}

/** Whether an autolink starts at `at`. */
function isAutolink(marking: Marking, at: number): boolean {
  const { text } = marking;
  AUTOLINK_RUN.lastIndex = at + 1;
  AUTOLINK_RUN.test(text);
  const end = AUTOLINK_RUN.lastIndex;
  if (end - at + 1 > LONGEST_AUTOLINK) return false;
  if (end >= text.length) {
    hold(marking, at);
    return false;
  }
  if (text[end] !== '>') return false;
  AUTOLINK.lastIndex = at;
  return AUTOLINK.test(text);
}

/** How much of the text from `at` (a `<`) a refused piece of markup takes: the whole tag or declaration, else the `<`. */
function refusedLength(marking: Marking, at: number, nameEnd: number | undefined): number {
  const { text } = marking;
  const unfinished = text.length - (at + 1) < LONGEST_TAG;
  let end: number;
  if (nameEnd !== undefined) {
    if (marking.ends === undefined) marking.ends = { from: nameEnd, at: tagEnds(text, nameEnd) };
    end = marking.ends.at[nameEnd - marking.ends.from];
  } else {
    if (marking.nextClose <= at) {
      const close = text.indexOf('>', at + 1);
      marking.nextClose = close < 0 ? text.length : close;
    }
    end = marking.nextClose < text.length ? marking.nextClose : OPEN;
  }
  if (end === OPEN && unfinished) hold(marking, at);
  if (end < 0 || end - at > LONGEST_TAG) return 1;
  return end - at + 1;
}

/**
 * The text with every refused piece of markup set aside: tags outside the allow-list, the
 * citation element unless `citations`, declarations and processing instructions. Comments,
 * autolinks and allowed tags stay as written. Given the marking of an earlier text that this
 * one continues (`earlier`), it reads on from where that one could still change.
 */
export function markRefusedTags(text: string, citations: boolean, earlier?: MarkedText): MarkedText {
  const marking: Marking = { text, citations, marked: '', copied: 0, refused: [], nextClose: -1 };
  const previous = earlier?.resume;
  if (previous && previous.citations === citations && text.startsWith(previous.source)) {
    marking.marked = earlier!.text.slice(0, previous.markedLength);
    marking.refused = earlier!.refused.slice(0, previous.refusedCount);
    marking.copied = previous.at;
  }
  const from = marking.copied;
  if (text.includes('<', from)) {
    OPENING.lastIndex = from;
    for (let found = OPENING.exec(text); found !== null; found = OPENING.exec(text)) {
      const at = found.index;
      const tag = found[2];
      const nameEnd = tag === undefined ? undefined : at + found[0].length;
      if (nameEnd !== undefined) {
        // A tag's name ends at a blank, a slash, the end of the tag or of the text.
        const next = text.charCodeAt(nameEnd);
        if (nameEnd >= text.length) hold(marking, at);
        const kind = charClass(next);
        const whole = nameEnd >= text.length || kind === Char.Blank || kind === Char.Slash || kind === Char.Close;
        if (whole && (RAW_TAGS.has(tag!.toLowerCase()) || isCitation(tag!, citations))) continue;
        if (isAutolink(marking, at)) continue;
      } else if (text.startsWith('<!--', at)) continue;
      if (marking.refused.length < STAND_INS) {
        const length = refusedLength(marking, at, nameEnd);
        marking.marked +=
          text.slice(marking.copied, at) + String.fromCodePoint(FIRST_STAND_IN + marking.refused.length);
        marking.refused.push(text.slice(at, at + length));
        marking.copied = at + length;
      } else {
        // Past the last stand-in a refused tag is escaped, still text outside code.
        marking.marked += `${text.slice(marking.copied, at)}&lt;`;
        marking.copied = at + 1;
      }
      OPENING.lastIndex = marking.copied;
    }
    // A `<` or `</` at the very end may yet open a tag.
    if (text.endsWith('<')) hold(marking, text.length - 1);
    else if (text.endsWith('</')) hold(marking, text.length - 2);
  }
  const marked = marking.marked + text.slice(marking.copied);
  const resume = marking.resume ?? {
    source: text,
    citations,
    at: text.length,
    markedLength: marked.length,
    refusedCount: marking.refused.length,
  };
  return { text: marked, refused: marking.refused, resume };
}

/** `text` with the refused pieces of `refused` back in place of their stand-ins. */
export function restoreRefused(text: string, refused: readonly string[]): string {
  if (refused.length === 0) return text;
  return text.replace(STAND_IN, (standIn) => refused[standIn.codePointAt(0)! - FIRST_STAND_IN] ?? '');
}

/** The attributes of a raw tag that it may keep, values back as written. */
export function allowedRawAttributes(
  tag: string,
  attributes: Record<string, unknown> | undefined,
  refused: readonly string[],
): Record<string, unknown> {
  const names =
    tag === CITATION_ELEMENT || tag.toLowerCase() === CITATION_ELEMENT.toLowerCase()
      ? CITATION_ATTRIBUTES
      : RAW_ATTRIBUTES[tag.toLowerCase()];
  const kept: Record<string, unknown> = {};
  if (!attributes || !names) return kept;
  for (const name of names) {
    const value = attributes[name];
    if (typeof value === 'string') kept[name] = restoreRefused(value, refused);
  }
  return kept;
}

/** Whether the markdown view may create the element `tag`. */
export function isRenderedTag(tag: string): boolean {
  return RENDERED_TAGS.has(tag);
}

/** The properties of an element `tag` that it may keep: React's own, and those of the allow-list. */
export function allowedProps(tag: string, props: Record<string, unknown> | null): Record<string, unknown> {
  const kept: Record<string, unknown> = {};
  if (!props) return kept;
  if (props.key !== undefined) kept.key = props.key;
  for (const name of RENDERED_PROPS[tag] ?? []) {
    const value = props[name];
    if (value === undefined || value === null) continue;
    if (name === 'style') {
      const align = (value as CSSProperties).textAlign;
      if (typeof align === 'string' && ALIGNMENTS.has(align)) kept.style = { textAlign: align };
    } else if (name === 'type') {
      if (value === 'checkbox') kept.type = value;
    } else if (name === 'className') {
      if (typeof value === 'string' && /^(?:lang|language)-[\w+#.-]{1,40}$/.test(value)) kept.className = value;
    } else if (name === 'align') {
      if (typeof value === 'string' && ALIGNMENTS.has(value)) kept.align = value;
    } else kept[name] = value;
  }
  // The only input is a task item's checkbox.
  if (tag === 'input') kept.type = 'checkbox';
  return kept;
}
