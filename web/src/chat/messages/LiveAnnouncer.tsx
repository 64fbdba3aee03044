import { useEffect, useState } from 'react';
import { useIntl } from 'react-intl';
import { LiveRegion } from '../../design-system';
import { useAppSelector } from '../../store/hooks';
import { useCurrentAssistant } from '../../assistants/useCurrentAssistant';
import { selectMessageById } from '../historySlice';
import { streamEventLine } from './streamEvents';

/** Tells screen readers what the last message says, unless it was read back from history. */
export function LiveAnnouncer({ messageId }: { messageId?: string }) {
  const intl = useIntl();
  const { title } = useCurrentAssistant();
  const message = useAppSelector((state) => (messageId === undefined ? undefined : selectMessageById(state, messageId)));
  const [text, setText] = useState('');

  useEffect(() => {
    if (!message || message.loaded) return;
    const body = typeof message.text === 'string' ? message.text : '';
    const line = streamEventLine(message.event);
    if (message.type === 'human') {
      setText(`${intl.formatMessage({ id: 'messages.human.assistiveText' })} ${body}`);
    } else if (message.type === 'bot') {
      if (message.isTyping && !message.event) setText(intl.formatMessage({ id: 'messages.bot.typing' }, { bot: title }));
      else if (line) setText(intl.formatMessage({ id: line.textId }));
      else setText(`${intl.formatMessage({ id: 'messages.bot.assistiveText' }, { bot: title })} ${body}`);
    }
  }, [message, intl, title]);

  return <LiveRegion>{text}</LiveRegion>;
}
