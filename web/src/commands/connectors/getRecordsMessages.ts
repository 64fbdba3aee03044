import type { Catalogue } from '../../i18n/language';

// The records list's own catalogue.
export const getRecordsMessages: Record<'en-US' | 'fr-FR', Catalogue> = {
  'en-US': {
    'getRecords.httpError': 'An error occured.',
    'getRecords.title': 'Title',
    'getRecords.description': 'Description',
    'getRecords.none': 'No element to display.',
    'getRecords.open': 'Open in ITSM',
    'getRecords.requestorNotFound': 'Your login does not match any known login.',
  },
  'fr-FR': {
    'getRecords.httpError': 'Une erreur est survenue.',
    'getRecords.title': 'Titre',
    'getRecords.description': 'Description',
    'getRecords.none': 'Aucun élément à afficher.',
    'getRecords.open': "Ouvrir dans l'ITSM",
    'getRecords.requestorNotFound': "Votre identifiant n'est pas reconnu.",
  },
};
