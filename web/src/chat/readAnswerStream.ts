import type { Dispatch, UnknownAction } from '@reduxjs/toolkit';
import { generateId } from '../shared/utils/generateId';
import { delay } from './conversationEvent';
import { addStreamMessage } from './historyActions';
import type { ApiCommand, AnswerUpdate } from '../shared/records/historyRecords';
import { mergeFrames, parseFrames, splitAtLastTerminator } from './parseStreamText';

const CONVERSATION_ID_HEADER = 'x-tovra-conversation-id';

export interface AnswerStreamInput {
  response: Response;
  llmAppId: string;
  signal: AbortSignal;
  conversationEntityId?: string;
  requestId?: string;
  dispatch: Dispatch<UnknownAction>;
  /** Told, once the answer has ended, of the command the answer suggested. */
  onSuggestedCommand?: (command: ApiCommand) => void;
  /** The pause after each read. */
  pause?: (ms?: number) => Promise<void>;
  log?: (line: string) => void;
}

const isAbort = (error: unknown) => (error as { name?: unknown } | null)?.name === 'AbortError';

/**
 * Reads a streamed answer into the history: one update per read (after a pause, so fine frames
 * are merged), an unfinished frame carried to the next read, the end update when the body ends
 * or a read fails (then marked as interrupted), and the stopped update when the request is aborted.
 */
export async function readAnswerStream({
  response,
  llmAppId,
  signal,
  conversationEntityId,
  requestId,
  dispatch,
  onSuggestedCommand,
  pause = delay,
  log,
}: AnswerStreamInput): Promise<void> {
  const headerConversationId = response.headers.get(CONVERSATION_ID_HEADER) ?? undefined;
  const decoder = new TextDecoder('utf-8');
  const reader = response.body?.getReader();
  let lastQueryId = '';
  // The answer's id when its frames name no query: one for the whole answer.
  let ownId: string | undefined;
  const answerId = (queryId: unknown) => {
    if (typeof queryId === 'string' && queryId !== '') return queryId;
    if (lastQueryId !== '') return lastQueryId;
    ownId ??= generateId();
    return ownId;
  };
  let suggestedCommand: ApiCommand | undefined;
  let carried = '';

  /** Applies the frames of `text`; how many there were. */
  const apply = (text: string): number => {
    const frames = parseFrames(text, log);
    // A read without any frame changes nothing, so the last id and command stay.
    if (frames.length === 0) return 0;
    const merged = mergeFrames(frames);
    lastQueryId = answerId(merged.queryId);
    const update: AnswerUpdate = {
      type: 'bot',
      id: lastQueryId,
      conversationId: merged.conversationId ?? headerConversationId,
      text: merged.chunk,
      isTyping: true,
      llmAppId,
      conversationEntityId,
      queryExecutionId: lastQueryId,
      event: merged.metadata?.event,
      requestId,
    };
    dispatch(addStreamMessage(update));
    suggestedCommand = merged.metadata?.suggested_command ?? undefined;
    return frames.length;
  };

  const end = (broken = false) => {
    carried += decoder.decode();
    // A body that ends inside a frame was cut, even when the engine reports a normal end.
    const interrupted = broken || (carried.trim() !== '' && apply(carried) === 0);
    carried = '';
    // With no frame at all the answer still ends, as an empty one under an id of its own.
    const id = answerId(undefined);
    dispatch(
      addStreamMessage({
        type: 'bot',
        text: '',
        id,
        isTyping: false,
        llmAppId,
        conversationId: headerConversationId,
        conversationEntityId,
        suggestedCommand: suggestedCommand !== undefined,
        ...(interrupted ? { failure: 'interrupted' as const } : {}),
      }),
    );
    if (suggestedCommand !== undefined) onSuggestedCommand?.(suggestedCommand);
  };

  const stopped = () => {
    if (lastQueryId === '') return;
    dispatch(
      addStreamMessage({
        type: 'bot',
        text: '',
        id: lastQueryId,
        isTyping: false,
        llmAppId,
        conversationId: headerConversationId,
        stopped: true,
        conversationEntityId,
      }),
    );
  };

  if (!reader) return end();
  for (;;) {
    if (signal.aborted) {
      await reader.cancel().catch(() => undefined);
      return;
    }
    let chunk: ReadableStreamReadResult<Uint8Array>;
    try {
      chunk = await reader.read();
    } catch (error) {
      if (isAbort(error)) return stopped();
      // A broken body is not read again: the answer ends with what arrived, marked as cut.
      return end(true);
    }
    if (chunk.done) return end();
    try {
      const { whole, rest } = splitAtLastTerminator(carried + decoder.decode(chunk.value, { stream: true }));
      carried = rest;
      await pause(50);
      // Stopped during the pause: what this read brought is no longer shown.
      if (signal.aborted) {
        await reader.cancel().catch(() => undefined);
        return stopped();
      }
      if (whole !== '') apply(whole);
    } catch (error) {
      if (isAbort(error)) return stopped();
    }
  }
}
