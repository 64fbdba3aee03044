// What a screen reader hears of a rendered answer: its text as shown, in pieces it can speak.

const BLOCKS = new Set([
  'ADDRESS',
  'ARTICLE',
  'ASIDE',
  'BLOCKQUOTE',
  'BR',
  'DD',
  'DIV',
  'DL',
  'DT',
  'FIGCAPTION',
  'FIGURE',
  'FOOTER',
  'H1',
  'H2',
  'H3',
  'H4',
  'H5',
  'H6',
  'HEADER',
  'HR',
  'LI',
  'OL',
  'P',
  'PRE',
  'SECTION',
  'TABLE',
  'TBODY',
  'TD',
  'TFOOT',
  'TH',
  'THEAD',
  'TR',
  'UL',
]);

// Stands beside a button's text: a blank, unless punctuation follows.
const APART = '\uE000';

/** The text of `root` as the reader sees it: one line per block, buttons set apart, hidden parts left out. */
export function readableText(root: Element): string {
  let out = '';
  const walk = (node: Node) => {
    if (node.nodeType === Node.TEXT_NODE) {
      out += node.textContent ?? '';
      return;
    }
    if (node.nodeType !== Node.ELEMENT_NODE) return;
    const element = node as Element;
    if (element.getAttribute('aria-hidden') === 'true' || element.hasAttribute('hidden')) return;
    const block = BLOCKS.has(element.tagName);
    const apart = element.tagName === 'BUTTON';
    out += block ? '\n' : apart ? APART : '';
    element.childNodes.forEach(walk);
    out += block ? '\n' : apart ? APART : '';
  };
  root.childNodes.forEach(walk);
  return out
    .replace(/\uE000+(?=[.,;:!?…)\]]|$)/gu, '')
    .replace(/\uE000+/g, ' ')
    .split('\n')
    .map((line) => line.replace(/\s+/g, ' ').trim())
    .filter((line) => line !== '')
    .join('\n');
}

/** The sentences of each line of `text`, in order. */
export function spokenPieces(text: string): string[] {
  return text
    .split('\n')
    .flatMap((line) => line.split(/(?<=[.!?…]["'»)\]]*)\s+/))
    .map((piece) => piece.trim())
    .filter((piece) => piece !== '');
}

/**
 * The pieces of `text` to speak now, `spoken` of its pieces having been spoken: every piece that
 * another follows, and the last one too once the answer is `complete`.
 */
export function nextPieces(text: string, spoken: number, complete: boolean): { pieces: string[]; spoken: number } {
  const all = spokenPieces(text);
  const ready = complete ? all.length : Math.max(all.length - 1, 0);
  if (ready <= spoken) return { pieces: [], spoken };
  return { pieces: all.slice(spoken, ready), spoken: ready };
}
