import {
  booleanOf,
  isRecord,
  numberOf,
  recordOf,
  recordsOf,
  textOf,
  withoutAbsent,
  type ApiRecord,
} from '../utils/apiFields';
import type { CommandType } from './commandType';
import type { LlmAppType } from './llmAppType';

/** A command offered with an assistant, as the screens use it. */
export interface Command {
  type?: CommandType;
  texts?: Record<string, string>;
  installedConnectorId?: string;
  defaultValues?: Record<string, unknown>;
}

export interface AssistantCommands {
  general: Command[];
  message: Command[];
  additionalMessage: Command[];
}

/** A conversation starter: the button shows the icon and title and sends the prompt. */
export interface Starter {
  title?: string;
  prompt?: string;
  icon?: string;
}

export interface UploadDocumentsSettings {
  maxDocumentsPerUser?: number;
  maxDocumentsSizePerUser?: number;
}

export interface WebSearchSettings {
  enabled: boolean;
  forceSearch?: boolean;
  displaySearchButton?: boolean;
}

/** The fields that an assistant's settings add to its record. */
export interface AssistantSettings {
  type?: LlmAppType;
  personalAssistant: boolean;
  uploadDocuments?: UploadDocumentsSettings;
  webSearch: WebSearchSettings;
}

/** An assistant of the organization; every field may be absent (the empty record has none). */
export interface AssistantRecord extends Partial<AssistantSettings> {
  id?: string;
  name?: string;
  title?: string;
  welcomeMessage?: string;
  disclaimer?: string;
  slug?: string;
  avatarUrl?: string;
  llmAppId?: string;
  organizationId?: string;
  commands?: AssistantCommands;
  starters?: Starter[];
  configLoaded?: boolean;
  uploadedDocuments?: unknown[];
}

/** The organization chat configuration, kept whole as the API returned it. */
export interface OrganizationChatConfig {
  organization_id?: string;
  llm_apps?: { id?: string; [field: string]: unknown }[];
  [field: string]: unknown;
}

/** The texts of a command that are text; absent when it has none. */
function textsOf(value: unknown): Record<string, string> | undefined {
  if (!isRecord(value)) return undefined;
  return Object.fromEntries(Object.entries(value).filter(([, text]) => typeof text === 'string')) as Record<
    string,
    string
  >;
}

export function toCommand(value: unknown): Command {
  const command = recordOf(value);
  // A suggested command names them `defaultValues`, an assistant configuration `default_values`.
  const defaultValues = command.defaultValues ?? command.default_values;
  return withoutAbsent({
    type: textOf(command.type) as CommandType | undefined,
    texts: textsOf(command.texts),
    installedConnectorId: textOf(command.installed_connector_id),
    defaultValues: isRecord(defaultValues) ? defaultValues : undefined,
  });
}

function toCommands(value: unknown): AssistantCommands {
  const commands = recordOf(value);
  return {
    general: recordsOf(commands.general).map(toCommand),
    message: recordsOf(commands.message).map(toCommand),
    additionalMessage: recordsOf(commands.additional_message).map(toCommand),
  };
}

function toStarter(starter: ApiRecord): Starter {
  return withoutAbsent({ title: textOf(starter.title), prompt: textOf(starter.prompt), icon: textOf(starter.icon) });
}

/** An assistant chat configuration of the API as the record the store keeps (no settings yet). */
export function toAssistantRecord(value: unknown): AssistantRecord {
  const config = recordOf(value);
  return withoutAbsent({
    id: textOf(config.id),
    name: textOf(config.name),
    title: textOf(config.title),
    welcomeMessage: textOf(config.welcome_message),
    disclaimer: textOf(config.disclaimer),
    slug: textOf(config.slug),
    avatarUrl: textOf(config.avatar_url),
    llmAppId: textOf(config.llm_app_id),
    organizationId: textOf(config.organization_id),
    commands: toCommands(config.commands),
    starters: recordsOf(config.starters).map(toStarter),
  });
}

/** The fields that an assistant's settings of the API add to its record. */
export function toAssistantSettings(value: unknown): AssistantSettings {
  const settings = recordOf(value);
  const webSearch = recordOf(settings.assistant_web_search);
  const result: AssistantSettings = {
    type: textOf(settings.type) as LlmAppType | undefined,
    personalAssistant: settings.type === 'CHAT_QUESTION_ANSWERING_WITHOUT_RAG',
    webSearch: withoutAbsent({
      enabled: webSearch.enabled === true,
      forceSearch: booleanOf(webSearch.force_search),
      displaySearchButton: booleanOf(webSearch.display_search_button),
    }),
  };
  if (isRecord(settings.upload_documents)) {
    const upload = settings.upload_documents;
    result.uploadDocuments = withoutAbsent({
      maxDocumentsPerUser: numberOf(upload.max_documents_per_user),
      maxDocumentsSizePerUser: numberOf(upload.max_documents_size_per_user),
    });
  }
  return withoutAbsent(result);
}

/**
 * The organization chat configuration as the store keeps it: whole, with its organization id a
 * text and `llm_apps` a list of the entries that are records with a text id.
 */
export function toOrganizationChatConfig(value: unknown): OrganizationChatConfig {
  const config = recordOf(value);
  const llmApps = recordsOf(config.llm_apps).filter((entry) => typeof entry.id === 'string' && entry.id !== '');
  return withoutAbsent({
    ...config,
    organization_id: textOf(config.organization_id),
    llm_apps: llmApps as { id: string }[],
  });
}

/** The ids of the organization's assistants, in display order. */
export function llmAppIdsOf(config: OrganizationChatConfig): string[] {
  return recordsOf(config.llm_apps)
    .map((entry) => entry.id)
    .filter((id): id is string => typeof id === 'string' && id !== '');
}
