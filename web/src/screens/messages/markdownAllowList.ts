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

/**
 * Written in place of the `<` of a refused tag, so that the parser reads it as text; the
 * rendering turns it back into `<`. A private-use character, which no text needs.
 */
export const REFUSED_OPENER = '\uE000';
const OPENERS = new RegExp(REFUSED_OPENER, 'g');

// A `<` that may open markup: a tag, a closing tag, a declaration or a processing instruction.
const OPENING = /<(?:(\/?)([A-Za-z][A-Za-z0-9-]*)|[!?])/g;
const AUTOLINK = /^<(?:[A-Za-z][A-Za-z0-9+.-]{1,31}:[^\s<>]*|[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?(?:\.[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?)*)>/;

const isCitation = (tag: string, citations: boolean) => citations && tag.toLowerCase() === CITATION_ELEMENT.toLowerCase();

/**
 * The text with the `<` of every refused tag replaced by `REFUSED_OPENER`: tags outside the
 * allow-list, the citation element unless `citations`, declarations and processing
 * instructions. Comments and autolinks stay as written.
 */
export function markRefusedTags(text: string, citations: boolean): string {
  if (!text.includes('<')) return text;
  return text.replace(OPENING, (opening: string, _slash: string | undefined, tag: string | undefined, at: number) => {
    if (tag !== undefined) {
      // A tag's name ends at a blank, a slash, the end of the tag or of the text.
      const next = text[at + opening.length];
      const whole = next === undefined || /[\s/>]/.test(next);
      if (whole && (RAW_TAGS.has(tag.toLowerCase()) || isCitation(tag, citations))) return opening;
      if (AUTOLINK.test(text.slice(at, at + 2100))) return opening;
    } else if (text.startsWith('<!--', at)) return opening;
    return REFUSED_OPENER + opening.slice(1);
  });
}

/** The text with every `REFUSED_OPENER` back as `<`. */
export function restoreRefused(text: string): string {
  return text.includes(REFUSED_OPENER) ? text.replace(OPENERS, '<') : text;
}

/** The attributes of a raw tag that it may keep, values back as written. */
export function allowedRawAttributes(tag: string, attributes: Record<string, unknown> | undefined): Record<string, unknown> {
  const names = tag === CITATION_ELEMENT || tag.toLowerCase() === CITATION_ELEMENT.toLowerCase() ? CITATION_ATTRIBUTES : RAW_ATTRIBUTES[tag.toLowerCase()];
  const kept: Record<string, unknown> = {};
  if (!attributes || !names) return kept;
  for (const name of names) {
    const value = attributes[name];
    if (typeof value === 'string') kept[name] = restoreRefused(value);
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
