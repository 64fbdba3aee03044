import { appImage } from '../../shared/images/appImage';
import type { AssistantRecord } from '../../shared/records/assistantRecord';

/** The assistant's avatar, or the application image when it has none. */
export function avatarOf(assistant: AssistantRecord): string {
  return assistant.avatarUrl || appImage;
}
