import type { AssistantRecord, Command } from '../../assistants/assistantRecord';
import { filterActivatedCommands } from '../../commands/filterActivatedCommands';

/** The activated commands of one of the assistant's command lists (no connectors are installed yet). */
export function activatedCommands(assistant: AssistantRecord, list: 'message' | 'additionalMessage'): Command[] {
  return filterActivatedCommands(assistant.commands?.[list], []);
}
