import { OWN_ORGANIZATION } from './testData.mjs';

// The simulated organisation's installed connectors of type ITSM and the test user's records in
// the outside ticketing system behind the active one.

const fields = (title, description) => ({ title, description });

export const ACTIVE_CONNECTOR = {
  id: 'ic-itsm-7f3a',
  organizationId: OWN_ORGANIZATION.id,
  isActivated: true,
  name: 'Service desk',
  type: 'ITSM',
  features: {
    configs: [
      { type: 'CREATE_RECORD', fields: fields({ enabled: true, required: true }, { enabled: true, required: false }) },
      { type: 'GET_RECORDS' },
    ],
  },
};

export const INACTIVE_CONNECTOR = {
  id: 'ic-itsm-archive',
  organizationId: OWN_ORGANIZATION.id,
  isActivated: false,
  name: 'Ancien service desk',
  type: 'ITSM',
  features: {
    configs: [
      { type: 'CREATE_RECORD', fields: fields({ enabled: true, required: false }, { enabled: true, required: false }) },
    ],
  },
};

export const INSTALLED_CONNECTORS = [ACTIVE_CONNECTOR, INACTIVE_CONNECTOR];

export const LONG_DESCRIPTION = Array.from({ length: 8 }, (_, i) => `Ligne ${i + 1} de la description.`).join('\n\n');

const HOSTILE_DESCRIPTION = [
  '## Étapes',
  '- redémarrer le poste\n- vider le cache',
  '<iframe src="https://exemple.test/"></iframe>',
  '<img src="https://exemple.test/x.png" onerror="window.__tripped = \'img\'">',
  '<script>window.__tripped = "script"</script>',
  "[lien](javascript:window.__tripped='link')",
].join('\n\n');

/** The test user's records, newest first, as the connector-call service answers them. */
export const RECORDS = [
  {
    externalId: 'INC-1042',
    date: '2026-03-21T09:30:15Z',
    title: 'Imprimante hors service',
    description: LONG_DESCRIPTION,
    recordUrl: 'https://itsm.exemple.test/incidents/1042',
  },
  {
    externalId: 'INC-1041',
    date: '2026-03-20T14:05:00Z',
    title: 'Accès VPN',
    description: HOSTILE_DESCRIPTION,
    recordUrl: 'javascript:alert(1)',
  },
  { externalId: 'INC-1040', title: 'Sans date ni lien', date: 'pas une date' },
];
