import type { CommandType, LlmAppType } from '../app/enums';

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

type ApiRecord = Record<string, unknown>;

const recordOf = (value: unknown): ApiRecord =>
  typeof value === 'object' && value !== null && !Array.isArray(value) ? (value as ApiRecord) : {};

const listOf = (value: unknown): unknown[] => (Array.isArray(value) ? value : []);

/** The record without its absent fields, so that merging it keeps what it lacks. */
function withoutAbsent<T extends object>(record: T): T {
  return Object.fromEntries(Object.entries(record).filter(([, value]) => value !== undefined)) as T;
}

/** The texts of a command that are text; absent when it has none. */
function textsOf(value: unknown): Record<string, string> | undefined {
  if (value === undefined || value === null) return undefined;
  return Object.fromEntries(Object.entries(recordOf(value)).filter(([, text]) => typeof text === 'string')) as Record<string, string>;
}

export function toCommand(value: unknown): Command {
  const command = recordOf(value);
  return withoutAbsent({
    type: command.type as CommandType | undefined,
    texts: textsOf(command.texts),
    installedConnectorId: command.installed_connector_id as string | undefined,
    // A suggested command names them `defaultValues`, an assistant configuration `default_values`.
    defaultValues: (command.defaultValues ?? command.default_values) as Record<string, unknown> | undefined,
  });
}

function toCommands(value: unknown): AssistantCommands {
  const commands = recordOf(value);
  return {
    general: listOf(commands.general).map(toCommand),
    message: listOf(commands.message).map(toCommand),
    additionalMessage: listOf(commands.additional_message).map(toCommand),
  };
}

function toStarter(value: unknown): Starter {
  const starter = recordOf(value);
  return withoutAbsent({
    title: starter.title as string | undefined,
    prompt: starter.prompt as string | undefined,
    icon: starter.icon as string | undefined,
  });
}

/** An assistant chat configuration of the API as the record the store keeps (no settings yet). */
export function toAssistantRecord(value: unknown): AssistantRecord {
  const config = recordOf(value);
  return withoutAbsent({
    id: config.id as string | undefined,
    name: config.name as string | undefined,
    title: config.title as string | undefined,
    welcomeMessage: config.welcome_message as string | undefined,
    disclaimer: config.disclaimer as string | undefined,
    slug: config.slug as string | undefined,
    avatarUrl: config.avatar_url as string | undefined,
    llmAppId: config.llm_app_id as string | undefined,
    organizationId: config.organization_id as string | undefined,
    commands: toCommands(config.commands),
    starters: listOf(config.starters).map(toStarter),
  });
}

/** The fields that an assistant's settings of the API add to its record. */
export function toAssistantSettings(value: unknown): AssistantSettings {
  const settings = recordOf(value);
  const webSearch = recordOf(settings.assistant_web_search);
  const result: AssistantSettings = {
    type: settings.type as LlmAppType | undefined,
    personalAssistant: settings.type === 'CHAT_QUESTION_ANSWERING_WITHOUT_RAG',
    webSearch: withoutAbsent({
      enabled: webSearch.enabled === true,
      forceSearch: webSearch.force_search as boolean | undefined,
      displaySearchButton: webSearch.display_search_button as boolean | undefined,
    }),
  };
  if (settings.upload_documents !== undefined && settings.upload_documents !== null) {
    const upload = recordOf(settings.upload_documents);
    result.uploadDocuments = withoutAbsent({
      maxDocumentsPerUser: upload.max_documents_per_user as number | undefined,
      maxDocumentsSizePerUser: upload.max_documents_size_per_user as number | undefined,
    });
  }
  return withoutAbsent(result);
}

/** The ids of the organization's assistants, in display order. */
export function llmAppIdsOf(config: OrganizationChatConfig): string[] {
  return listOf(config.llm_apps)
    .map((entry) => recordOf(entry).id)
    .filter((id): id is string => typeof id === 'string' && id !== '');
}
