import type { IntlShape } from 'react-intl';
import type { Command } from '../shared/records/assistantRecord';

/** The command's own `button_label`, or the catalogue's label `fallbackId`. */
export function commandLabel(intl: IntlShape, command: Command, fallbackId: string): string {
  const label = command.texts?.button_label;
  return typeof label === 'string' && label !== '' ? label : intl.formatMessage({ id: fallbackId });
}

/** The command as the footer buttons open it: without its texts. */
export function withoutTexts({ texts: _texts, ...command }: Command): Command {
  return command;
}
