import { parse, type MessageFormatElement } from '@formatjs/icu-messageformat-parser';
import { createIntl } from 'react-intl';
import { describe, expect, it } from 'vitest';
import { applyLocaleToDocument, buildLocale } from './appLocale';
import { Language, chooseLanguage, messagesByLanguage } from './language';

const en = messagesByLanguage[Language.ENGLISH];
const fr = messagesByLanguage[Language.FRENCH];

function argumentNames(elements: MessageFormatElement[], into: Set<string>): Set<string> {
  for (const el of elements) {
    if ('value' in el && el.type !== 0 && typeof el.value === 'string') into.add(el.value);
    if ('options' in el) {
      for (const option of Object.values(el.options)) argumentNames(option.value, into);
    }
  }
  return into;
}

function placeholders(text: string): string[] {
  return [...argumentNames(parse(text), new Set())].sort();
}

describe('catalogues', () => {
  it('hold the same 133 ids', () => {
    expect(Object.keys(en)).toHaveLength(133);
    expect(Object.keys(fr).sort()).toEqual(Object.keys(en).sort());
  });

  it('share every placeholder', () => {
    for (const id of Object.keys(en)) {
      expect([id, placeholders(fr[id])]).toEqual([id, placeholders(en[id])]);
    }
  });

  it('all parse and format as ICU messages', () => {
    for (const [locale, messages] of [
      [Language.ENGLISH, en],
      [Language.FRENCH, fr],
    ] as const) {
      const intl = createIntl({
        locale,
        messages,
        onError: (e) => {
          throw e;
        },
      });
      for (const id of Object.keys(messages)) {
        const values = Object.fromEntries(placeholders(messages[id]).map((p) => [p, 2]));
        expect(typeof intl.formatMessage({ id }, values)).toBe('string');
      }
    }
  });

  it('apply each language’s plural rules', () => {
    const enIntl = createIntl({ locale: Language.ENGLISH, messages: en });
    const frIntl = createIntl({ locale: Language.FRENCH, messages: fr });
    const upload = { id: 'main.uploadDocuments' };
    expect(frIntl.formatMessage(upload, { nbDocs: 0, size: '1 Mo' })).toMatch(/^Importer votre document\.\n/);
    expect(enIntl.formatMessage(upload, { nbDocs: 0, size: '1 MB' })).toMatch(/^Upload your documents\.\n.*\n/);
    expect(enIntl.formatMessage({ id: 'main.uploadDocumentsSuccess' }, { nbDocs: 3 })).toBe(
      'Your documents has been uploaded. Try to ask questions !',
    );
    expect(frIntl.formatMessage({ id: 'chatConfigs.error.title' })).toBe("Oups, une erreur s'est produite");
  });
});

describe('language choice', () => {
  it.each([
    ['fr', 'fr-FR'],
    ['fr-FR', 'fr-FR'],
    ['fr-CA', 'fr-FR'],
    ['FR', 'en-US'],
    ['en-GB', 'en-US'],
    ['de-DE', 'en-US'],
    ['es', 'en-US'],
    ['', 'en-US'],
    [undefined, 'en-US'],
  ])('%s gives %s', (tag, expected) => {
    expect(chooseLanguage(tag)).toBe(expected);
  });

  it('sets the full tag and the brand title on the document', () => {
    applyLocaleToDocument(document, buildLocale('fr-CA'));
    expect(document.documentElement.lang).toBe('fr-FR');
    expect(document.title).toBe('Tovra Lumentrix Chat');
  });
});
