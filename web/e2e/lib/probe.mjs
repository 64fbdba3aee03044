// Builds a probe page (a folder with index.html and its scripts) into a temporary folder for
// the browser tests.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import react from '@vitejs/plugin-react';
import { build } from 'vite';

export async function buildProbe(root) {
  const outDir = await mkdtemp(join(tmpdir(), `${basename(root)}-`));
  await build({
    configFile: false,
    root,
    base: '/',
    logLevel: 'error',
    plugins: [react()],
    build: { outDir, emptyOutDir: true, modulePreload: { polyfill: false } },
  });
  return { dir: outDir, remove: () => rm(outDir, { recursive: true, force: true }) };
}
