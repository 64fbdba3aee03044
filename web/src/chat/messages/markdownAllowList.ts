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
const CITATION_ATTRIBUTES = ['message-id', 'source-number', 'source-position', 'messageId', 'sourceNumber', 'sourcePosition'];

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
// The rest of a whole tag after its `<`.
const TAG = /^\/?[A-Za-z][A-Za-z0-9-]*(?:\s+[^\s"'>/=]+(?:\s*=\s*(?:"[^"]*"|'[^']*'|[^\s"'=<>`]+))?)*\s*\/?>/;
const AUTOLINK = /^<(?:[A-Za-z][A-Za-z0-9+.-]{1,31}:[^\s<>]*|[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*)>/;
// A tag longer than this is set aside by its `<` alone.
const LONGEST_TAG = 4096;

const isCitation = (tag: string, citations: boolean) => citations && tag.toLowerCase() === CITATION_ELEMENT.toLowerCase();

/** A text with its refused tags set aside, and their texts in the order of their stand-ins. */
export interface MarkedText {
  text: string;
  refused: string[];
}

/** How much of `text` from `at` (a `<`) a refused piece of markup takes: the whole tag or declaration, else the `<`. */
function refusedLength(text: string, at: number, tag: string | undefined): number {
  const window = text.slice(at + 1, at + 1 + LONGEST_TAG);
  if (tag !== undefined) return 1 + (TAG.exec(window)?.[0].length ?? 0);
  const end = window.indexOf('>');
  return end < 0 ? 1 : end + 2;
}

/**
 * The text with every refused piece of markup set aside: tags outside the allow-list, the
 * citation element unless `citations`, declarations and processing instructions. Comments,
 * autolinks and allowed tags stay as written.
 */
export function markRefusedTags(text: string, citations: boolean): MarkedText {
  const refused: string[] = [];
  if (!text.includes('<')) return { text, refused };
  let marked = '';
  let copied = 0;
  OPENING.lastIndex = 0;
  for (let found = OPENING.exec(text); found !== null; found = OPENING.exec(text)) {
    const at = found.index;
    const tag = found[2];
    if (tag !== undefined) {
      // A tag's name ends at a blank, a slash, the end of the tag or of the text.
      const next = text[at + found[0].length];
      const whole = next === undefined || /[\s/>]/.test(next);
      if (whole && (RAW_TAGS.has(tag.toLowerCase()) || isCitation(tag, citations))) continue;
      if (AUTOLINK.test(text.slice(at, at + 2100))) continue;
    } else if (text.startsWith('<!--', at)) continue;
    if (refused.length < STAND_INS) {
      const length = refusedLength(text, at, tag);
      marked += text.slice(copied, at) + String.fromCodePoint(FIRST_STAND_IN + refused.length);
      refused.push(text.slice(at, at + length));
      copied = at + length;
    } else {
      // Past the last stand-in a refused tag is escaped, still text outside code.
      marked += `${text.slice(copied, at)}&lt;`;
      copied = at + 1;
    }
    OPENING.lastIndex = copied;
  }
  return { text: marked + text.slice(copied), refused };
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
  const names = tag === CITATION_ELEMENT || tag.toLowerCase() === CITATION_ELEMENT.toLowerCase() ? CITATION_ATTRIBUTES : RAW_ATTRIBUTES[tag.toLowerCase()];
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
