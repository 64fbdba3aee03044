#!/usr/bin/env node
// Build step: the web build plus an "/env.js" that points the "local" stage at a simulator,
// followed by the text of <script> when given.
//
//   node tools/local-pages.mjs <web-build-dir> <out-dir> <simulator-address> [<script>]
import { cpSync, mkdirSync, readFileSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { join } from 'node:path';
import { simEnvScript } from '../sim/src/env.mjs';

const [from, to, address, script] = process.argv.slice(2);
if (!from || !to || !address) {
  console.error('usage: local-pages.mjs <web-build-dir> <out-dir> <simulator-address> [<script>]');
  process.exit(2);
}
const envJs = simEnvScript(address) + (script ? readFileSync(script, 'utf8') : '');
const envPath = join(to, 'env.js');
const same = existsSync(envPath) && readFileSync(envPath, 'utf8') === envJs;
rmSync(to, { recursive: true, force: true });
mkdirSync(to, { recursive: true });
cpSync(from, to, { recursive: true });
writeFileSync(envPath, envJs);
if (!same) console.log(`pages for ${address} in ${to}`);
