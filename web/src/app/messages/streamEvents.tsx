import type { ComponentType, SVGProps } from 'react';
import { BoltIcon, ExclamationTriangleIcon, GlobeAltIcon } from '@heroicons/react/24/outline';
import { ConversationEvent } from '../../chat/conversationEvent';

export interface StreamEventLine {
  textId: string;
  Icon: ComponentType<SVGProps<SVGSVGElement>>;
  pulse: boolean;
}

/** The line each known stream event shows under its answer. */
export const STREAM_EVENT_LINES: Record<string, StreamEventLine> = {
  [ConversationEvent.WEB_SEARCH_PENDING]: { textId: 'messages.webSearchPending', Icon: GlobeAltIcon, pulse: true },
  [ConversationEvent.WEB_SEARCH_ERROR]: {
    textId: 'messages.webSearchError',
    Icon: ExclamationTriangleIcon,
    pulse: false,
  },
  [ConversationEvent.RUVUDA_MCP_PENDING]: { textId: 'messages.ruvudaMcpPending', Icon: BoltIcon, pulse: true },
  [ConversationEvent.RUVUDA_MCP_FAILED]: {
    textId: 'messages.ruvudaMcpFailed',
    Icon: ExclamationTriangleIcon,
    pulse: false,
  },
};

export function streamEventLine(event: unknown): StreamEventLine | undefined {
  return typeof event === 'string' && Object.hasOwn(STREAM_EVENT_LINES, event) ? STREAM_EVENT_LINES[event] : undefined;
}
