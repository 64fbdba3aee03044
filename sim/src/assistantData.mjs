import { ACTIVE_CONNECTOR, INACTIVE_CONNECTOR } from './connectorData.mjs';
import { CHILD_ORGANIZATIONS, FOREIGN_ORGANIZATION, OWN_ORGANIZATION } from './testData.mjs';

// The assistants of the simulated organisations, as the assistant API answers them: each with
// its chat configuration and its settings. Tovra Demo offers three in its configuration, and a
// public one and a workflow reached only by their own addresses; Atelier Sud offers one.

const [, ATELIER_SUD] = CHILD_ORGANIZATIONS;

function assistant(organization, { id, llmAppId, slug, name, commands, settings, isPublic = false }) {
  const chatConfig = {
    id,
    name,
    title: name,
    welcome_message: `Bonjour, je suis ${name}.`,
    disclaimer: 'Les réponses peuvent contenir des erreurs.',
    slug,
    avatar_url: null,
    llm_app_id: llmAppId,
    organization_id: organization.id,
    starters: [{ title: 'Premiers pas', prompt: 'Que sais-tu faire ?', icon: '✨' }],
  };
  if (commands) chatConfig.commands = commands;
  return { organizationId: organization.id, isPublic, chatConfig, settings };
}

const FEEDBACK = {
  type: 'FEEDBACK',
  texts: { button_label: 'Votre avis' },
  installed_connector_id: 'ic-feedback',
  default_values: {},
};
const SOURCES = {
  type: 'GET_SOURCES',
  texts: { panel_title: 'Sources' },
  installed_connector_id: null,
  default_values: {},
};
const connectorCommand = (type, connector, texts = {}) => ({
  type,
  texts,
  installed_connector_id: connector?.id ?? null,
  default_values: {},
});

export const ASSISTANTS = [
  assistant(OWN_ORGANIZATION, {
    id: 'cc-support',
    llmAppId: 'b51c2e7a-0d94-4f3b-8a6e-1f7c9d2b4e05',
    slug: 'support-client',
    name: 'Support client',
    commands: { general: [], message: [SOURCES, FEEDBACK], additional_message: [] },
    settings: {
      type: 'CHAT_QUESTION_ANSWERING',
      assistant_web_search: { enabled: true, force_search: false, display_search_button: true },
    },
  }),
  assistant(OWN_ORGANIZATION, {
    id: 'cc-documents',
    llmAppId: '4e8a1f63-c2b7-4d05-9e3a-7b6d0c1f8a29',
    slug: 'mes-documents',
    name: 'Mes documents',
    commands: { general: [], message: [FEEDBACK], additional_message: [] },
    settings: {
      type: 'CHAT_QUESTION_ANSWERING_WITHOUT_RAG',
      upload_documents: { max_documents_per_user: 5, max_documents_size_per_user: 20_000_000 },
    },
  }),
  assistant(OWN_ORGANIZATION, {
    id: 'cc-redaction',
    llmAppId: 'd7f30b9c-5a12-4e68-b4c1-2e9a6f0d7b83',
    slug: 'redaction',
    name: 'Rédaction',
    settings: { type: 'CHAT_COMPLETION' },
  }),
  assistant(OWN_ORGANIZATION, {
    id: 'cc-accueil',
    llmAppId: '61a9c4d2-8f3e-4b07-a5d6-9c2e1b0f4a78',
    slug: 'accueil-public',
    name: 'Accueil public',
    isPublic: true,
    settings: { type: 'QUESTION_ANSWERING' },
  }),
  assistant(OWN_ORGANIZATION, {
    id: 'cc-flux',
    llmAppId: '9b2d6f41-7c0e-4a85-b3f9-5e1a8c6d2f07',
    slug: 'flux-travail',
    name: 'Flux de travail',
    commands: {
      general: [],
      message: [{ type: 'FEEDBACK', texts: {}, installed_connector_id: null, default_values: {} }],
      additional_message: [],
    },
    settings: {
      type: 'WORKFLOW',
      assistant_web_search: { enabled: true, force_search: true, display_search_button: true },
    },
  }),
  assistant(ATELIER_SUD, {
    id: 'cc-atelier',
    llmAppId: '2c7e5b18-a4d9-4f61-8b3c-0e6f9a2d5c47',
    slug: 'atelier-aide',
    name: 'Aide atelier',
    settings: { type: 'CHAT_QUESTION_ANSWERING' },
  }),
  // Reached by their own addresses only: personal documents, and assistant documents of 3 and of 1.
  assistant(OWN_ORGANIZATION, {
    id: 'cc-perso',
    llmAppId: '0f3c8a52-6b1d-4e97-a2c4-8d5e7f9b1a36',
    slug: 'documents-perso',
    name: 'Documents personnels',
    settings: { type: 'CHAT_QUESTION_ANSWERING_WITHOUT_RAG' },
  }),
  assistant(OWN_ORGANIZATION, {
    id: 'cc-dossier',
    llmAppId: '7a4e2c90-1b5f-4d83-9e6a-3c0f8b2d5e14',
    slug: 'dossier-trois',
    name: 'Dossier',
    settings: {
      type: 'QUESTION_ANSWERING',
      upload_documents: { max_documents_per_user: 3, max_documents_size_per_user: 10 },
    },
  }),
  assistant(OWN_ORGANIZATION, {
    id: 'cc-fiche',
    llmAppId: 'c5d1e8f2-9a3b-4c76-8f0e-2b4a6d8c1e93',
    slug: 'fiche-unique',
    name: 'Fiche',
    settings: {
      type: 'QUESTION_ANSWERING',
      upload_documents: { max_documents_per_user: 1, max_documents_size_per_user: 10 },
    },
  }),
  // Reached by their own addresses only: connector commands in all three lists, and a footer
  // whose record creation needs the inactive connector.
  assistant(OWN_ORGANIZATION, {
    id: 'cc-tickets',
    llmAppId: 'e3b8d0a5-4c27-4f19-b6e2-7d9a1c5f0e48',
    slug: 'tickets',
    name: 'Tickets',
    commands: {
      general: [
        connectorCommand('CREATE_RECORD', ACTIVE_CONNECTOR, { panel_title: 'Signaler un incident' }),
        connectorCommand('GET_RECORDS', ACTIVE_CONNECTOR),
      ],
      message: [{ type: 'FEEDBACK', texts: {}, installed_connector_id: null, default_values: {} }],
      additional_message: [
        connectorCommand('CREATE_RECORD', ACTIVE_CONNECTOR, {
          panel_title: 'Signaler un incident',
          button_label: 'Créer un ticket',
        }),
        connectorCommand('CREATE_RECORD', INACTIVE_CONNECTOR, { button_label: 'Ticket archivé' }),
      ],
    },
    settings: { type: 'CHAT_QUESTION_ANSWERING' },
  }),
  assistant(OWN_ORGANIZATION, {
    id: 'cc-tickets-archives',
    llmAppId: '58c1f7e2-0a9d-4b36-8e54-a2f6c9d3b170',
    slug: 'tickets-archives',
    name: 'Tickets archivés',
    commands: {
      general: [connectorCommand('CREATE_RECORD', INACTIVE_CONNECTOR), connectorCommand('GET_RECORDS', null)],
      message: [],
      additional_message: [],
    },
    settings: { type: 'CHAT_QUESTION_ANSWERING' },
  }),
];

/** The assistants each organisation's chat configuration lists, in display order. */
export const ORGANIZATION_APPS = {
  [OWN_ORGANIZATION.id]: ['support-client', 'mes-documents', 'redaction'],
  [ATELIER_SUD.id]: ['atelier-aide'],
  [FOREIGN_ORGANIZATION.id]: [],
};

export const THEMES = {
  [OWN_ORGANIZATION.id]: { color1: '#3366cc', color2: '#1b2a4a' },
  [ATELIER_SUD.id]: { color1: '#f5c242' },
};

export const ORGANIZATION_CONFIGS = {
  [OWN_ORGANIZATION.id]: { feature_flags: { web_search: true }, max_document_size: 25 },
};
