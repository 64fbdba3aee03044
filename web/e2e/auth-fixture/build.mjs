// Builds the session probe page into a temporary folder for the browser tests.
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import react from '@vitejs/plugin-react';
import { build } from 'vite';

export async function buildAuthProbe() {
  const outDir = await mkdtemp(join(tmpdir(), 'auth-probe-'));
  await build({
    configFile: false,
    root: import.meta.dirname,
    base: '/',
    logLevel: 'error',
    plugins: [react()],
    build: { outDir, emptyOutDir: true, modulePreload: { polyfill: false } },
  });
  return { dir: outDir, remove: () => rm(outDir, { recursive: true, force: true }) };
}
