// The web application's lint: the recommended JavaScript and TypeScript rules, the React hooks
// rules and the layers' import zones. The browser tests and benchmarks (e2e/, bench/) are Node
// scripts with their own conventions and are not linted here.
import js from '@eslint/js';
import { createNodeResolver, importX } from 'eslint-plugin-import-x';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

// The middle layer: one folder per feature. The bottom layer imports no feature, and a feature
// imports only the bottom layer and its own folder; only app/ puts features together. Tests
// may take the assembled store from app/.
const FEATURES = ['auth', 'user', 'assistants', 'chat', 'sources', 'documents', 'commands'];
const BOTTOM = ['store', 'http', 'shared', 'config', 'i18n', 'design-system'];

const layerZones = [
  ...FEATURES.map((feature) => ({
    target: `./src/${feature}`,
    from: FEATURES.filter((other) => other !== feature).map((other) => `./src/${other}`),
    message: 'A feature imports no other feature: move what both use down, or place them together in app/.',
  })),
  ...FEATURES.map((feature) => ({
    target: `./src/${feature}/**/!(*.test).{ts,tsx}`,
    from: './src/app',
    message: 'Only app/ puts the features together.',
  })),
  ...BOTTOM.map((layer) => ({
    target: `./src/${layer}`,
    from: FEATURES.map((feature) => `./src/${feature}`),
    message: 'The bottom layer imports no feature.',
  })),
  ...BOTTOM.map((layer) => ({
    // The store's types are derived from the root reducer that app/ combines.
    target: layer === 'store' ? './src/store/!(storeTypes|*.test).ts' : `./src/${layer}/**/!(*.test).{ts,tsx}`,
    from: './src/app',
    message: 'Only app/ puts the features together.',
  })),
];

export default tseslint.config(
  { ignores: ['node_modules/**', 'e2e/**', 'bench/**'] },
  {
    files: ['src/**/*.{ts,tsx}', 'vite.config.ts', 'vite.chunks.ts'],
    extends: [js.configs.recommended, ...tseslint.configs.recommended, reactHooks.configs.flat.recommended],
    languageOptions: { globals: { ...globals.browser } },
    plugins: { 'import-x': importX },
    settings: { 'import-x/resolver-next': [createNodeResolver({ extensions: ['.ts', '.tsx', '.js'] })] },
    // A disable comment that no longer suppresses anything fails the lint.
    linterOptions: { reportUnusedDisableDirectives: 'error' },
    rules: {
      // A leading underscore marks a parameter or binding that is there for its position or to
      // leave a field out of a rest object.
      '@typescript-eslint/no-unused-vars': [
        'error',
        { argsIgnorePattern: '^_', varsIgnorePattern: '^_', caughtErrorsIgnorePattern: '^_', ignoreRestSiblings: true },
      ],
      // The React Compiler's diagnostics, which the plugin's recommended set includes: the
      // application is not built with the compiler, and what they flag here (a state reset in
      // an effect when an input changes, a ref that holds the latest value or a per-instance
      // object) is correct without it. Rewriting those changes when a render happens, which this
      // lint must not do; they go on together with the compiler.
      'react-hooks/set-state-in-effect': 'off',
      'react-hooks/refs': 'off',
      'react-hooks/immutability': 'off',
      'import-x/no-restricted-paths': ['error', { basePath: import.meta.dirname, zones: layerZones }],
    },
  },
);
