import { chooseLanguage, messagesByLanguage, type Catalogue, type Language } from './language';

export interface AppLocale {
  locale: Language;
  messages: Catalogue;
}

export function buildLocale(browserTag: string | undefined | null): AppLocale {
  const locale = chooseLanguage(browserTag);
  return { locale, messages: messagesByLanguage[locale] };
}

/** Puts the chosen language on the document: its `lang` and the brand as title. */
export function applyLocaleToDocument(doc: Document, { locale, messages }: AppLocale): void {
  doc.documentElement.setAttribute('lang', locale);
  doc.title = messages['main.brand'];
}

/** Chosen once when the script loads. */
export const appLocale: AppLocale = buildLocale(globalThis.navigator?.language);
