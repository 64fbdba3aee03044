const FENCE = /^ {0,3}(`{3,}|~{3,})/;

/**
 * The text cut into its top-level blocks: at blank lines outside fenced code that a line
 * without indentation follows. Each block renders on its own, so a growing answer parses only
 * its last block again.
 */
export function markdownBlocks(text: string): string[] {
  const lines = text.split('\n');
  const blocks: string[] = [];
  let current: string[] = [];
  let fence: string | null = null;
  let blank = false;
  for (const line of lines) {
    const opening = FENCE.exec(line);
    if (fence === null && blank && line.trim() !== '' && !/^[ \t]/.test(line) && current.length > 0) {
      blocks.push(current.join('\n'));
      current = [];
    }
    current.push(line);
    if (fence !== null) {
      if (opening && opening[1][0] === fence[0] && opening[1].length >= fence.length && line.trim() === opening[1]) fence = null;
    } else if (opening) fence = opening[1];
    blank = fence === null && line.trim() === '';
  }
  blocks.push(current.join('\n'));
  return blocks;
}
