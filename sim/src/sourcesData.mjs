// The sources that the simulated answers cite: pages the simulator serves itself (a framable
// page, a PDF, a page that forbids framing, one without content type) and a few odd ones.

export const SOURCE_PAGES = '/source-pages/';

export const sourcePage = (baseUrl, name) => `${baseUrl}${SOURCE_PAGES}${name}`;

/** The citation list of every answer, numbered from 1 in this order. */
export function sourceCitations(baseUrl) {
  return [
    {
      document_title: 'Guide de démarrage',
      document_name: 'guide.html',
      document_url: sourcePage(baseUrl, 'guide.html'),
      chunk_page_start: 9,
      chunk_page_end: 10,
    },
    {
      document_title: 'Guide de démarrage',
      document_url: sourcePage(baseUrl, 'guide.html?partie=2'),
      chunk_page_start: 3,
      chunk_page_end: 4,
    },
    {
      document_name: 'manuel.pdf',
      document_url: sourcePage(baseUrl, 'manuel.pdf'),
      chunk_page_start: 12,
      chunk_page_end: 12,
    },
    {
      document_title: 'Page protégée',
      document_url: sourcePage(baseUrl, 'protegee.html'),
      chunk_page_start: 1,
      chunk_page_end: 0,
    },
    { document_title: 'Fichier brut', document_url: sourcePage(baseUrl, 'brut') },
    { web_search_url: sourcePage(baseUrl, 'guide.html?q=a&b=2') },
    { document_title: 'Lien piégé', document_url: 'javascript:alert(1)' },
    { document_title: 'Contact', document_url: 'mailto:aide@tovra.test' },
    { chunk_page_start: 1, chunk_page_end: 2 },
  ];
}

/** The citation of source `number` (from 1), or undefined for an unknown number. */
export function citationOf(baseUrl, number) {
  const source = sourceCitations(baseUrl)[number - 1];
  if (!source) return undefined;
  const { chunk_page_start: _start, chunk_page_end: _end, ...named } = source;
  return { ...named, page_number: 12 };
}
