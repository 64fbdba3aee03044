const FENCE = /^ {0,3}(`{3,}|~{3,})/;
// A link reference or footnote definition: it serves the whole text.
const DEFINITION = /^ {0,3}\[[^\]\n]*\]:/m;
// Raw HTML opening a line: the parser may match its element across blank lines.
const HTML_LINE = /^ {0,3}<[A-Za-z!?/]/;
const LIST_ITEM = /^[ \t]*(?:[-*+]|\d{1,9}[.)])(?:[ \t]|$)/;
const FRONT_MATTER_END = /^(?:---|\.\.\.)[ \t]*$/;

/**
 * The text cut into its top-level blocks, each of which renders as it does within the whole
 * text: at blank lines outside fenced code and front matter that a line without indentation
 * follows, but not before an item of the list above, nor anywhere after raw HTML that opens a
 * line or a fence inside a list item (whose end the list decides), nor at all in a text with
 * definitions. A growing answer so parses only its last block again.
 */
export function markdownBlocks(text: string): string[] {
  if (DEFINITION.test(text)) return [text];
  const lines = text.split('\n');
  const blocks: string[] = [];
  let current: string[] = [];
  let fence: string | null = null;
  let frontMatter = lines[0].startsWith('---');
  let blank = false;
  let rest = false;
  let list = false;
  for (const line of lines) {
    const opening = FENCE.exec(line);
    const item = LIST_ITEM.test(line);
    const open = fence !== null || frontMatter || rest;
    if (!open && blank && line.trim() !== '' && !/^[ \t]/.test(line) && !(item && list) && current.length > 0) {
      blocks.push(current.join('\n'));
      current = [];
      list = false;
    }
    current.push(line);
    if (frontMatter) {
      if (current.length > 1 && FRONT_MATTER_END.test(line)) frontMatter = false;
    } else if (fence !== null) {
      if (opening && opening[1][0] === fence[0] && opening[1].length >= fence.length && line.trim() === opening[1])
        fence = null;
    } else if (opening && list && /^[ \t]/.test(line)) rest = true;
    else if (opening) fence = opening[1];
    else rest ||= HTML_LINE.test(line);
    list ||= item;
    blank = line.trim() === '';
  }
  blocks.push(current.join('\n'));
  return blocks;
}
