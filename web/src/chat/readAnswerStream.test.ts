import { describe, expect, it, vi } from 'vitest';
import { testStore } from '../app/test-utils/testServices';
import { toCommand } from '../shared/records/assistantRecord';
import { openCommand } from '../store/openCommand';
import { readAnswerStream } from './readAnswerStream';

const encoder = new TextEncoder();

// One answer: prefixed and bare frames, a backslash-n chunk, "é" and a 4-byte emoji, a
// metadata-only frame, a malformed piece and a suggested command in the last frame.
const FRAMES = [
  'data: {"queryId":"q-1","chunk":"Bonjour ","conversationId":"c-1"}STOP\n\n',
  '{"queryId":"q-1","chunk":"é😀\\\\nsuite "}  STOP\n\n',
  'data: {"queryId":"q-1","metadata":{"event":"WEB_SEARCH_PENDING"}}STOP\n\n',
  'data: {"queryId": broken STOP\n\n',
  'data: {"queryId":"q-1","chunk":"fin","metadata":{"suggested_command":{"type":"CREATE_RECORD","texts":{"panel_title":"T"},"installed_connector_id":"k-1","defaultValues":{}}}}\nSTOP\n\n',
];
const BODY = encoder.encode(FRAMES.join(''));
const EXPECTED_TEXT = 'Bonjour é😀\nsuite fin';

const frameEnds = () => {
  const ends: number[] = [];
  let at = 0;
  for (const frame of FRAMES) ends.push((at += encoder.encode(frame).length));
  return ends;
};
const cutAt = (bytes: Uint8Array, offsets: number[]) =>
  [0, ...offsets, bytes.length].slice(1).map((end, i, all) => bytes.slice(i === 0 ? 0 : all[i - 1], end));
const every = (n: number) => (bytes: Uint8Array) =>
  cutAt(
    bytes,
    Array.from({ length: Math.ceil(bytes.length / n) - 1 }, (_, i) => (i + 1) * n),
  );
const insideOf = (needle: string, into: number) => (bytes: Uint8Array) => {
  const text = new TextDecoder().decode(bytes);
  const offsets: number[] = [];
  for (let i = text.indexOf(needle); i >= 0; i = text.indexOf(needle, i + 1)) {
    offsets.push(encoder.encode(text.slice(0, i)).length + into);
  }
  return cutAt(bytes, offsets);
};

const SPLITTINGS: [string, () => Uint8Array[]][] = [
  ['one read', () => [BODY]],
  ['per frame', () => cutAt(BODY, frameEnds().slice(0, -1))],
  ['every byte', () => every(1)(BODY)],
  ['every 2 bytes', () => every(2)(BODY)],
  ['every 3 bytes', () => every(3)(BODY)],
  ['every 7 bytes', () => every(7)(BODY)],
  ['inside "STOP\\n\\n"', () => insideOf('STOP\n\n', 5)(BODY)],
  ['inside "é"', () => insideOf('é', 1)(BODY)],
  ['inside the emoji', () => insideOf('😀', 3)(BODY)],
  ['unended last frame', () => cutAt(BODY.slice(0, BODY.length - 'STOP\n\n'.length), frameEnds().slice(0, -1))],
  ['final whitespace read', () => [...cutAt(BODY, frameEnds().slice(0, -1)), encoder.encode(' \n\n ')]],
];

/** A body that hands out `chunks`, one per read, counting the reads. */
function fakeResponse(
  chunks: Uint8Array[],
  {
    failAt,
    headers = { 'x-tovra-conversation-id': 'c-header' },
  }: { failAt?: number; headers?: Record<string, string> } = {},
) {
  let reads = 0;
  const body = new ReadableStream<Uint8Array>({
    pull(controller) {
      reads += 1;
      if (failAt !== undefined && reads === failAt) return controller.error(new TypeError('network error'));
      const next = chunks.shift();
      if (next) controller.enqueue(next);
      else controller.close();
    },
  });
  return { response: new Response(body, { headers }), reads: () => reads };
}

function read(response: Response, { signal = new AbortController().signal } = {}) {
  const store = testStore();
  const dispatch = vi.fn(store.dispatch);
  const log = vi.fn();
  const done = readAnswerStream({
    response,
    llmAppId: 'a-1',
    signal,
    conversationEntityId: 'e-1',
    requestId: 'r-1',
    dispatch: dispatch as never,
    onSuggestedCommand: (command) => store.dispatch(openCommand(toCommand(command))),
    pause: () => Promise.resolve(),
    log,
  });
  const updates = () =>
    dispatch.mock.calls
      .map(([action]) => action as { type?: string; payload?: Record<string, unknown> })
      .filter((a) => a.type === 'history/addStreamMessage')
      .map((a) => a.payload!);
  return { store, done, updates, log };
}

describe('readAnswerStream', () => {
  it.each(SPLITTINGS)('gives the same answer when the body is cut: %s', async (_, split) => {
    const { response } = fakeResponse(split());
    const { store, done, updates } = read(response);
    await done;
    const state = store.getState();
    expect(state.history.messages.ids).toEqual(['q-1']);
    expect(state.history.messages.entities['q-1']).toMatchObject({
      text: EXPECTED_TEXT,
      isTyping: false,
      suggestedCommand: true,
      conversationId: 'c-1',
      event: undefined,
    });
    expect(state.commands.currentCommand).toMatchObject({
      type: 'CREATE_RECORD',
      texts: { panel_title: 'T' },
      installedConnectorId: 'k-1',
    });
    expect(state.main.sidePanel).toEqual({ type: 'commands', opened: true });
    expect(updates().every((update) => update.id === 'q-1')).toBe(true);
    expect(updates().filter((update) => update.isTyping === false)).toHaveLength(1);
  });

  it('merges the frames of one read into one update with the last frame fields', async () => {
    const frames = [
      'data: {"queryId":"q-1","chunk":"a","conversationId":"c-1","metadata":{"event":"WEB_SEARCH_PENDING"}}STOP\n\n',
      'data: {"queryId":"q-2","chunk":"b","conversationId":"c-2"}STOP\n\n',
      'data: {"queryId":"q-3","chunk":"c","conversationId":"c-3","metadata":{"event":"WEB_SEARCH_ERROR"}}STOP\n\n',
    ];
    const { response } = fakeResponse([encoder.encode(frames.join(''))]);
    const { done, updates } = read(response);
    await done;
    const [update, end] = updates();
    expect(updates()).toHaveLength(2);
    expect(update).toMatchObject({
      id: 'q-3',
      queryExecutionId: 'q-3',
      conversationId: 'c-3',
      text: 'abc',
      event: 'WEB_SEARCH_ERROR',
      isTyping: true,
      requestId: 'r-1',
    });
    expect(end).toMatchObject({ id: 'q-3', isTyping: false, suggestedCommand: false, conversationId: 'c-header' });
  });

  it('logs a malformed piece with the text it came in and applies the rest', async () => {
    const text = 'data: {"queryId":"q-1","chunk":"ok"}STOP\n\ndata: [1,2]STOP\n\n{"queryId":"q-1","chunk":5}STOP\n\n';
    const { response } = fakeResponse([encoder.encode(text)]);
    const { store, done, log } = read(response);
    await done;
    expect(log.mock.calls).toEqual([[`Chunk ${text} is malformed`], [`Chunk ${text} is malformed`]]);
    expect(store.getState().history.messages.entities['q-1']?.text).toBe('ok');
  });

  it('ends the answer as stopped when the request is aborted, and reads no more', async () => {
    const controller = new AbortController();
    let reads = 0;
    const body = new ReadableStream<Uint8Array>({
      pull(stream) {
        reads += 1;
        if (reads === 1) return stream.enqueue(encoder.encode('data: {"queryId":"q-1","chunk":"part"}STOP\n\n'));
        return new Promise<void>((done) =>
          controller.signal.addEventListener('abort', () => {
            stream.error(new DOMException('The operation was aborted.', 'AbortError'));
            done();
          }),
        );
      },
    });
    const { store, done, updates } = read(new Response(body), { signal: controller.signal });
    await vi.waitFor(() => expect(updates()).toHaveLength(1));
    controller.abort();
    await done;
    expect(updates().at(-1)).toMatchObject({ id: 'q-1', text: '', isTyping: false, stopped: true });
    expect(store.getState().history.messages.entities['q-1']).toMatchObject({
      text: 'part',
      isTyping: false,
      stopped: true,
    });
    expect(reads).toBe(2);
  });

  it('ends the answer once when a read fails, without reading again, keeping what arrived and marked as cut', async () => {
    const { response, reads } = fakeResponse([encoder.encode('data: {"queryId":"q-1","chunk":"part"}STOP\n\n')], {
      failAt: 2,
    });
    const { store, done, updates } = read(response);
    await done;
    expect(updates().filter((update) => update.isTyping === false)).toHaveLength(1);
    expect(store.getState().history.messages.entities['q-1']).toMatchObject({
      text: 'part',
      isTyping: false,
      failure: 'interrupted',
    });
    expect(reads()).toBe(2);
  });

  it('marks an answer whose body ends inside a frame as cut, keeping what arrived', async () => {
    const body = 'data: {"queryId":"q-1","chunk":"Partie 73"}STOP\n\ndata: {"queryId":"q-1","chunk":"Un pa';
    const { store, done } = read(fakeResponse([encoder.encode(body)]).response);
    await done;
    expect(store.getState().history.messages.entities['q-1']).toMatchObject({
      text: 'Partie 73',
      isTyping: false,
      failure: 'interrupted',
    });
  });

  it('marks no answer as cut when its body ends', async () => {
    const { store, done } = read(
      fakeResponse([encoder.encode('data: {"queryId":"q-1","chunk":"whole"}STOP\n\n')]).response,
    );
    await done;
    expect(store.getState().history.messages.entities['q-1']).toMatchObject({ text: 'whole', isTyping: false });
    expect(store.getState().history.messages.entities['q-1']?.failure).toBeUndefined();
  });

  it('ends an answer without a body or without any frame as an empty answer, never under the id ""', async () => {
    for (const response of [new Response(null), fakeResponse([encoder.encode('STOP\n\n  ')]).response]) {
      const { store, done } = read(response);
      await done;
      const { ids, entities } = store.getState().history.messages;
      expect(ids).toHaveLength(1);
      expect(ids[0]).toMatch(/^[0-9a-f]{8}-/);
      expect(entities[ids[0]]).toMatchObject({ text: '', isTyping: false, suggestedCommand: false });
    }
  });

  it.each([
    ['no queryId', (chunk: string) => ({ chunk })],
    ['an empty queryId', (chunk: string) => ({ queryId: '', chunk })],
    ['a queryId that is no text', (chunk: string) => ({ queryId: 7, chunk })],
  ])(
    'keeps an answer whose frames carry %s as one answer under one id of its own, apart from the next',
    async (_, frame) => {
      const store = testStore();
      const body = (...chunks: string[]) =>
        new Response(encoder.encode(chunks.map((chunk) => `data: ${JSON.stringify(frame(chunk))}STOP\n\n`).join('')));
      const answer = (response: Response) =>
        readAnswerStream({
          response,
          llmAppId: 'a-1',
          signal: new AbortController().signal,
          dispatch: store.dispatch as never,
          pause: () => Promise.resolve(),
        });
      // Two reads of one answer, then a second answer.
      const parts = fakeResponse([
        encoder.encode(`data: ${JSON.stringify(frame('Hel'))}STOP\n\n`),
        encoder.encode(`data: ${JSON.stringify(frame('lo'))}STOP\n\n`),
      ]);
      await answer(parts.response);
      await answer(body('Again'));
      const { ids, entities } = store.getState().history.messages;
      expect(ids).toHaveLength(2);
      expect(ids.every((id) => /^[0-9a-f]{8}-/.test(id))).toBe(true);
      expect(ids.map((id) => entities[id])).toMatchObject([
        { text: 'Hello', isTyping: false },
        { text: 'Again', isTyping: false },
      ]);
    },
  );

  it('keeps the id of the first frames when later frames of the answer name none', async () => {
    const { response } = fakeResponse([
      encoder.encode('data: {"queryId":"q-1","chunk":"a"}STOP\n\n'),
      encoder.encode('data: {"chunk":"b"}STOP\n\n'),
    ]);
    const { store, done } = read(response);
    await done;
    expect(store.getState().history.messages.ids).toEqual(['q-1']);
    expect(store.getState().history.messages.entities['q-1']).toMatchObject({ text: 'ab', isTyping: false });
  });
});
