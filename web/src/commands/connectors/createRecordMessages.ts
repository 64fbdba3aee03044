import type { Catalogue } from '../../i18n/language';

// The record form's own catalogue; a command's `texts` with the same ids replace these.
export const createRecordMessages: Record<'en-US' | 'fr-FR', Catalogue> = {
  'en-US': {
    'createRecord.title': 'Title{required, select, true { (mandatory)} other {}}',
    'createRecord.description': 'Description{required, select, true { (mandatory)} other {}}',
    'createRecord.submit': 'OK',
    'createRecord.requiredField': 'This field is required',
    'createRecord.httpError': 'An error occurred.',
    'createRecord.success': 'Record created with number {externalId}.',
    'createRecord.successWithoutExternalId': 'Record created.',
    'createRecord.invalidForm.title': 'Invalid form',
    'createRecord.invalidForm.subtitle': 'Please complete the indicated fields as requested.',
    'createRecord.submitting': 'Submitting in progress',
  },
  'fr-FR': {
    'createRecord.title': 'Titre{required, select, true { (obligatoire)} other {}}',
    'createRecord.description': 'Description{required, select, true { (obligatoire)} other {}}',
    'createRecord.submit': 'OK',
    'createRecord.requiredField': 'Ce champ est requis',
    'createRecord.httpError': 'Une erreur est survenue.',
    'createRecord.success': 'Ticket créé avec le numéro {externalId}.',
    'createRecord.successWithoutExternalId': 'Ticket créé.',
    'createRecord.invalidForm.title': 'Formulaire invalide',
    'createRecord.invalidForm.subtitle': 'Veuillez remplir les champs indiqués comme demandé.',
    'createRecord.submitting': "En cours d'envoi",
  },
};
