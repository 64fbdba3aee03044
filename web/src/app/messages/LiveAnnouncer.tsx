import { useEffect, useRef, useState } from 'react';
import { useIntl } from 'react-intl';
import { LiveRegion } from '../../design-system';
import { useAppSelector } from '../../store/hooks';
import { useCurrentAssistant } from '../../store/useCurrentAssistant';
import { selectMessageById } from '../../chat/historySlice';
import type { Message } from '../../shared/records/historyRecords';
import { streamEventLine } from './streamEvents';
import { nextPieces, readableText } from './spokenText';

/**
 * The rendered text of the answer `id` (`BotMessage` marks it with the message's id), in the last
 * message, which stands just before the region: the messages before it are never searched.
 */
function answerElement(region: Element | null | undefined, id: string): Element | undefined {
  const last = region?.previousElementSibling;
  if (!last) return undefined;
  return [...last.querySelectorAll('[data-answer-id]')].find(
    (element) => element.getAttribute('data-answer-id') === id,
  );
}

const hasText = (message: Message) => message.text !== undefined && message.text !== null && message.text !== '';

/**
 * Tells screen readers what the last message says, unless it was read back from history. An
 * answer is told as it is shown, as it grows: each sentence or block once it is complete.
 */
export function LiveAnnouncer({ messageId }: { messageId?: string }) {
  const intl = useIntl();
  const { title } = useCurrentAssistant();
  const message = useAppSelector((state) =>
    messageId === undefined ? undefined : selectMessageById(state, messageId),
  );
  const [said, setSaid] = useState({ key: 0, text: '' });
  const region = useRef<HTMLDivElement>(null);
  // How far the last answer has been told: its id, how many pieces, and whether it is all told.
  const told = useRef({ id: undefined as string | undefined, pieces: 0, done: false });
  const tellAnswer = useRef(() => {});

  // A new text is a new node of the region, so two equal pieces in a row are both told.
  const say = (text: string, again: boolean) =>
    setSaid((current) => (current.text === text && !again ? current : { key: current.key + 1, text }));

  useEffect(() => {
    tellAnswer.current = () => {
      if (!message || message.loaded || message.type !== 'bot' || told.current.done) return;
      if (streamEventLine(message.event) || (message.isTyping && !hasText(message))) return;
      const element = answerElement(region.current, message.id);
      if (!element) return;
      const complete = !message.isTyping;
      const { pieces, spoken } = nextPieces(readableText(element), told.current.pieces, complete);
      const first = told.current.pieces === 0;
      told.current = { id: message.id, pieces: spoken, done: complete };
      if (pieces.length === 0) return;
      const intro = first ? `${intl.formatMessage({ id: 'messages.bot.assistiveText' }, { bot: title })} ` : '';
      say(`${intro}${pieces.join(' ')}`, true);
    };
  });

  useEffect(() => {
    if (!message || message.loaded) return;
    if (told.current.id !== message.id) told.current = { id: message.id, pieces: 0, done: false };
    const line = streamEventLine(message.event);
    if (message.type === 'human') {
      say(
        `${intl.formatMessage({ id: 'messages.human.assistiveText' })} ${typeof message.text === 'string' ? message.text : ''}`,
        false,
      );
    } else if (message.type === 'bot') {
      if (message.isTyping && !message.event && !hasText(message))
        say(intl.formatMessage({ id: 'messages.bot.typing' }, { bot: title }), false);
      else if (line) say(intl.formatMessage({ id: line.textId }), false);
      else tellAnswer.current();
    }
  }, [message, intl, title]);

  // The answer's text may be shown after its record changed (its components load on demand).
  useEffect(() => {
    const container = region.current?.parentElement;
    if (!container) return undefined;
    const observer = new MutationObserver(() => tellAnswer.current());
    observer.observe(container, { subtree: true, childList: true, characterData: true });
    return () => observer.disconnect();
  }, []);

  return (
    <LiveRegion ref={region}>
      <span key={said.key}>{said.text}</span>
    </LiveRegion>
  );
}
