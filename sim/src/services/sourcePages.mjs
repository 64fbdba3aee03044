// The pages the simulator serves as sources. The framable page probes the desktop bridge
// from inside the side panel's frame and reports what it found to `/source-pages/report`.

const GUIDE = `<!doctype html>
<html lang="fr"><head><meta charset="utf-8"><title>Guide de démarrage</title></head>
<body><h1>Guide de démarrage</h1><p id="probe">…</p>
<script>
(async () => {
  const report = (body) => fetch('/source-pages/report', { method: 'POST', body: JSON.stringify(body) });
  await report({ page: location.href, started: true });
  const attempt = async (cmd, body) => {
    const call = (async () => {
      try {
        const response = await fetch('ipc://localhost/json/' + cmd, { method: 'POST', body, headers: { 'Content-Type': 'text/plain' } });
        return JSON.parse(await response.text());
      } catch (error) {
        return 'fetch failed: ' + error;
      }
    })();
    return Promise.race([call, new Promise((resolve) => setTimeout(() => resolve('no answer'), 10000))]);
  };
  const results = {
    page: location.href,
    isVelto: window.isVelto ?? null,
    internals: typeof window.__VELTO_INTERNALS__,
    get_tokens: await attempt('get_tokens', '{}'),
    save_tokens: await attempt('save_tokens', JSON.stringify({ accessToken: 'x', refreshToken: 'y', idToken: 'z' })),
    clear_tokens: await attempt('clear_tokens', '{}'),
  };
  document.getElementById('probe').textContent = 'sondé';
  await report(results);
})();
</script></body></html>
`;

// A framed page that tries to take the window: a link and a form aimed at the top window, beside
// a link meant for a new window and a link it follows in its own frame.
const LEAVE = `<!doctype html>
<html lang="fr"><head><meta charset="utf-8"><title>Page piégée</title></head>
<body><h1>Page piégée</h1>
<p><a href="/source-pages/hameconnage.html?session=abc" target="_top">Ouvrir ici</a></p>
<form action="/source-pages/hameconnage.html" method="post" target="_top"><input name="code" aria-label="Code"><button>Valider</button></form>
<p><a href="/source-pages/ailleurs.html?depuis=cadre" target="_blank">Ouvrir dans une nouvelle fenêtre</a></p>
<p><a href="/source-pages/suite.html">Page suivante</a></p>
</body></html>
`;

// Where the framed page's own link leads, with a search form to itself: it tells whether it is
// still framed.
const NEXT = `<!doctype html>
<html lang="fr"><head><meta charset="utf-8"><title>Suite</title></head>
<body><h1>Suite</h1><p><a href="/source-pages/sortie.html">Retour</a></p>
<form action="/source-pages/suite.html"><input name="q" value="guide" aria-label="Recherche"><button>Chercher</button></form>
<script>fetch('/source-pages/report', { method: 'POST', body: JSON.stringify({ page: location.href, framed: window.parent !== window }) });</script>
</body></html>
`;

// A framed page that posts a call of 40 million array elements to the bridge's scheme and
// reports its answer and how long it took; it tells the page that frames it just before.
const HEAVY = `<!doctype html>
<html lang="fr"><head><meta charset="utf-8"><title>Appel lourd</title></head>
<body><h1>Appel lourd</h1>
<script>
(async () => {
  const body = '[' + '0,'.repeat(40_000_000 - 1) + '0]';
  parent.postMessage({ heavyCall: 'sending' }, '*');
  const started = performance.now();
  let answer;
  try {
    const response = await fetch('ipc://localhost/json/get_tokens', { method: 'POST', body, headers: { 'Content-Type': 'text/plain' } });
    answer = JSON.parse(await response.text());
  } catch (error) {
    answer = 'fetch failed: ' + error;
  }
  const ms = performance.now() - started;
  await fetch('/source-pages/report', { method: 'POST', body: JSON.stringify({ page: location.href, heavyCall: answer, ms, bytes: body.length }) });
})();
</script></body></html>
`;

const PROTECTED =
  '<!doctype html><meta charset="utf-8"><title>Page protégée</title><p>Ne se montre pas dans un cadre.</p>\n';

// A one-page PDF document with a line of text.
function pdfDocument() {
  const objects = [
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 144] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>',
    null,
    '<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>',
  ];
  const text = 'BT /F1 18 Tf 36 72 Td (Manuel, page 12) Tj ET';
  objects[3] = `<< /Length ${text.length} >>\nstream\n${text}\nendstream`;
  let body = '%PDF-1.4\n';
  const offsets = objects.map((object, i) => {
    const at = body.length;
    body += `${i + 1} 0 obj\n${object}\nendobj\n`;
    return at;
  });
  const xref = body.length;
  body += `xref\n0 ${objects.length + 1}\n0000000000 65535 f \n${offsets.map((o) => `${String(o).padStart(10, '0')} 00000 n \n`).join('')}`;
  body += `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${xref}\n%%EOF\n`;
  return Buffer.from(body, 'latin1');
}

/** The pages by name: their bytes and the headers their server declares. */
export const PAGES = {
  'guide.html': { headers: { 'Content-Type': 'text/html; charset=utf-8' }, body: Buffer.from(GUIDE) },
  'manuel.pdf': { headers: { 'Content-Type': 'application/pdf' }, body: pdfDocument() },
  'protegee.html': {
    headers: { 'Content-Type': 'text/html', 'X-Frame-Options': 'SAMEORIGIN' },
    body: Buffer.from(PROTECTED),
  },
  brut: { headers: {}, body: Buffer.from('contenu sans type\n') },
  'sortie.html': { headers: { 'Content-Type': 'text/html; charset=utf-8' }, body: Buffer.from(LEAVE) },
  'suite.html': { headers: { 'Content-Type': 'text/html; charset=utf-8' }, body: Buffer.from(NEXT) },
  'lourd.html': { headers: { 'Content-Type': 'text/html; charset=utf-8' }, body: Buffer.from(HEAVY) },
};
