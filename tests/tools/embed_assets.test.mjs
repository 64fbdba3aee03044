// The asset step keeps each file's brotli stream between runs: a second run over a changed page
// set compresses only the changed file again, and what it keeps still holds the files' text.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliDecompressSync } from 'node:zlib';

const embedAssets = process.env.EMBED_ASSETS;
const icon = new URL('../../icons/32x32.png', import.meta.url).pathname;

test('a second run compresses again only the file that changed', () => {
  const work = mkdtempSync(join(tmpdir(), 'velto-embed-'));
  try {
    const pages = join(work, 'pages');
    const out = join(work, 'out');
    mkdirSync(join(pages, 'js'), { recursive: true });
    writeFileSync(join(pages, 'index.html'), '<!doctype html><title>Embed</title>');
    writeFileSync(join(pages, 'js', 'main.js'), 'console.log("first");\n');
    const streams = () =>
      Object.fromEntries(
        readdirSync(join(out, 'streams')).map((name) => {
          const path = join(out, 'streams', name);
          const stream = readFileSync(path);
          return [brotliDecompressSync(stream).toString(), { stream, written: statSync(path).mtimeMs }];
        }),
      );
    execFileSync(embedAssets, [pages, icon, out]);
    const first = streams();
    assert.deepEqual(Object.keys(first).sort(), ['<!doctype html><title>Embed</title>', 'console.log("first");\n']);

    writeFileSync(join(pages, 'js', 'main.js'), 'console.log("second");\n');
    execFileSync(embedAssets, [pages, icon, out]);
    const second = streams();
    assert.deepEqual(Object.keys(second).sort(), ['<!doctype html><title>Embed</title>', 'console.log("second");\n']);
    const page = '<!doctype html><title>Embed</title>';
    assert.equal(second[page].written, first[page].written, 'the unchanged page was not compressed again');
    const blob = readFileSync(join(out, 'assets_blob.bin'));
    assert.ok(blob.includes(second['console.log("second");\n'].stream), 'the blob holds the new stream');
  } finally {
    rmSync(work, { recursive: true, force: true });
  }
});
