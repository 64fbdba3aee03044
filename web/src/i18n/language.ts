import { enUS } from './messages/en-US';
import { frFR } from './messages/fr-FR';

export const Language = {
  FRENCH: 'fr-FR',
  ENGLISH: 'en-US',
} as const;

export type Language = (typeof Language)[keyof typeof Language];

export type Catalogue = Record<string, string>;

export const messagesByLanguage: Record<Language, Catalogue> = {
  [Language.FRENCH]: frFR,
  [Language.ENGLISH]: enUS,
};

/** French for any tag starting with lower-case "fr", English otherwise. */
export function chooseLanguage(browserTag: string | undefined | null): Language {
  return typeof browserTag === 'string' && browserTag.startsWith('fr') ? Language.FRENCH : Language.ENGLISH;
}
