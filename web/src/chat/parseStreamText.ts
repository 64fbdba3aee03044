import type { StreamFrame } from '../shared/records/historyRecords';

const FRAME_TERMINATOR = 'STOP\n\n';
const PREFIX = 'data: ';

function isFrame(value: unknown): value is StreamFrame {
  return (
    typeof value === 'object' &&
    value !== null &&
    !Array.isArray(value) &&
    typeof (value as StreamFrame).chunk === 'string'
  );
}

/**
 * The frames of `text` in order, each piece between terminators parsed on its own. A piece that
 * is not a JSON object with a string `chunk` is skipped with a console line naming the text.
 */
export function parseFrames(text: string, log: (line: string) => void = console.error): StreamFrame[] {
  const frames: StreamFrame[] = [];
  for (const piece of text.split(FRAME_TERMINATOR)) {
    if (piece.trim() === '') continue;
    const json = piece.startsWith(PREFIX) ? piece.slice(PREFIX.length) : piece;
    let value: unknown;
    try {
      value = JSON.parse(json);
    } catch {
      value = undefined;
    }
    if (!isFrame(value)) {
      log(`Chunk ${text} is malformed`);
      continue;
    }
    frames.push({ ...value, chunk: value.chunk.replaceAll('\\n', '\n') });
  }
  return frames;
}

/** The frames merged into one: the fields of the later frames win, the chunks are joined. */
export function mergeFrames(frames: readonly StreamFrame[]): StreamFrame {
  let merged: StreamFrame = { queryId: '', chunk: '' };
  for (const frame of frames) merged = { ...merged, ...frame, chunk: merged.chunk + frame.chunk };
  return merged;
}

/** The merged frame of the text of one read. */
export function parseStreamText(text: string, log?: (line: string) => void): StreamFrame {
  return mergeFrames(parseFrames(text, log));
}

/**
 * Splits the received text after its last terminator: `whole` holds the ended frames, `rest`
 * the unfinished frame that the next read continues.
 */
export function splitAtLastTerminator(text: string): { whole: string; rest: string } {
  const end = text.lastIndexOf(FRAME_TERMINATOR);
  if (end < 0) return { whole: '', rest: text };
  const cut = end + FRAME_TERMINATOR.length;
  return { whole: text.slice(0, cut), rest: text.slice(cut) };
}
