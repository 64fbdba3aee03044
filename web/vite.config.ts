import { resolve } from 'node:path';
import react from '@vitejs/plugin-react';
import { NodePackageImporter } from 'sass';
import { defineConfig } from 'vitest/config';
import { assetFileNames, chunkFileNames, entryFileNames } from './vite.chunks.ts';

const DESIGN_SYSTEM_MODULE = /\/src\/design-system\/(?!styles\/)/;

// The embedded build goes where the shell configuration's frontend_dist points: ../build.
export default defineConfig({
  plugins: [react()],
  base: '/',
  // "pkg:" style-sheet imports resolve through node_modules (the font package).
  css: { preprocessorOptions: { scss: { importers: [new NodePackageImporter()] } } },
  server: { port: 8085, host: '127.0.0.1', strictPort: true },
  build: {
    outDir: resolve(import.meta.dirname, '../build'),
    emptyOutDir: true,
    cssCodeSplit: false,
    assetsInlineLimit: 0,
    modulePreload: { polyfill: false },
    rolldownOptions: {
      output: { entryFileNames, chunkFileNames, assetFileNames },
      // The design system's modules have no side effects (only its style sheets do): a component
      // imported through its index lands in the script piece that uses it, not in the main script.
      treeshake: { moduleSideEffects: (id) => !DESIGN_SYSTEM_MODULE.test(id) },
    },
  },
  test: {
    environment: 'jsdom',
    globals: true,
    include: ['src/**/*.test.{ts,tsx}'],
    setupFiles: ['src/testSetup.ts'],
    testTimeout: 30_000,
    passWithNoTests: true,
  },
});
