import { renderToStaticMarkup } from 'react-dom/server';
import { describe, expect, it } from 'vitest';
import { LazyMarkdown } from './LazyMarkdown';
import { Markdown } from './Markdown';
import { isPlainText } from './plainText';

describe('plain text', () => {
  it.each([
    'Bonjour, je suis Tovra Demo.',
    'Les réponses peuvent contenir des erreurs.',
    "Besoin d'aide ? (Écrivez-nous) « merci » 2 fois !",
    'Deux  espaces et une\u00a0insécable ; fin',
  ])('renders as the markdown view renders it: %j', (text) => {
    expect(isPlainText(text)).toBe(true);
    expect(renderToStaticMarkup(<LazyMarkdown className="x">{text}</LazyMarkdown>)).toBe(
      renderToStaticMarkup(<Markdown className="x">{text}</Markdown>),
    );
  });

  it.each([
    '**gras**',
    '1. un',
    '  retrait',
    '# titre',
    'voir www.exemple.fr',
    'https://exemple.fr',
    'a@b.fr',
    'lien [ici](x)',
    '&amp;',
    'ligne\nautre',
    'fin ',
    '<b>x</b>',
    'a_b_',
    '',
  ])('leaves %j to the markdown view', (text) => {
    expect(isPlainText(text)).toBe(false);
  });
});
