// The web application's lint: the recommended JavaScript and TypeScript rules and the React
// hooks rules. The browser tests and benchmarks (e2e/, bench/) are Node scripts with their own
// conventions and are not linted here.
import js from '@eslint/js';
import reactHooks from 'eslint-plugin-react-hooks';
import globals from 'globals';
import tseslint from 'typescript-eslint';

export default tseslint.config(
  { ignores: ['node_modules/**', 'e2e/**', 'bench/**'] },
  {
    files: ['src/**/*.{ts,tsx}', 'vite.config.ts', 'vite.chunks.ts'],
    extends: [js.configs.recommended, ...tseslint.configs.recommended, reactHooks.configs.flat.recommended],
    languageOptions: { globals: { ...globals.browser } },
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
    },
  },
);
