// The web lint's import zones: a feature reaches no other feature and not app/, the bottom layer
// reaches no feature, whether the import brings values or only types, and whether it is static
// or dynamic; what the layers allow stays clean.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const web = fileURLToPath(new URL('../../web/', import.meta.url));
const { ESLint } = createRequire(`${web}package.json`)('eslint');
const eslint = new ESLint({ cwd: web });

/** The zone messages that the lint gives `code` placed at `file` (relative to web/). */
async function zoneMessages(file, code) {
  const [result] = await eslint.lintText(code, { filePath: `${web}${file}` });
  return result.messages
    .filter((message) => message.ruleId === 'import-x/no-restricted-paths')
    .map((message) => message.message);
}

const cases = [
  [
    'a feature importing another feature',
    'src/sources/probe.ts',
    "import { historySlice } from '../chat/historySlice';\nexport const probe = historySlice;",
    /imports no other feature/,
  ],
  [
    'a type import from another feature',
    'src/commands/probe.ts',
    "import type { HistoryState } from '../chat/historySlice';\nexport type Probe = HistoryState;",
    /imports no other feature/,
  ],
  [
    'a dynamic import of another feature',
    'src/documents/probe.ts',
    "export const probe = () => import('../sources/sourcesSlice');",
    /imports no other feature/,
  ],
  [
    'a feature importing app/',
    'src/chat/probe.ts',
    "import { createApp } from '../app/createApp';\nexport const probe = createApp;",
    /Only app\/ puts the features together/,
  ],
  [
    'the bottom layer importing a feature',
    'src/shared/utils/probe.ts',
    "import type { AuthState } from '../../auth/authSlice';\nexport type Probe = AuthState;",
    /bottom layer imports no feature/,
  ],
  [
    'the store importing app/',
    'src/store/probe.ts',
    "import type { RootState } from '../app/reducers';\nexport type Probe = RootState;",
    /Only app\/ puts the features together/,
  ],
  [
    'a test of the bottom layer importing a feature',
    'src/http/probe.test.ts',
    "import { login } from '../auth/sessionOperations';\nexport const probe = login;",
    /bottom layer imports no feature/,
  ],
];

test('imports across the layers are refused', async () => {
  for (const [what, file, code, expected] of cases) {
    const messages = await zoneMessages(file, code);
    assert.equal(messages.length, 1, `${what}: ${messages.join('; ')}`);
    assert.match(messages[0], expected, what);
  }
});

test('imports the layers allow pass', async () => {
  const allowed = [
    [
      'src/sources/probe.ts',
      "import { useAppSelector } from '../store/hooks';\nimport { selectMessageById } from '../store/messageSelectors';\nimport { getSources } from './sourcesOperations';\nexport const probe = [useAppSelector, selectMessageById, getSources];",
    ],
    [
      'src/sources/probe.test.ts',
      "import { createAppStore } from '../app/createAppStore';\nexport const probe = createAppStore;",
    ],
    [
      'src/app/probe.ts',
      "import { historySlice } from '../chat/historySlice';\nimport { sourcesSlice } from '../sources/sourcesSlice';\nexport const probe = [historySlice, sourcesSlice];",
    ],
    ['src/store/storeTypes.ts', "export type { RootState } from '../app/reducers';"],
  ];
  for (const [file, code] of allowed) assert.deepEqual(await zoneMessages(file, code), [], file);
});
