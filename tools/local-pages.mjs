#!/usr/bin/env node
// Build step: the web build plus an "/env.js" that points the "local" stage at a simulator.
//
//   node tools/local-pages.mjs <web-build-dir> <out-dir> <simulator-address>
import { cpSync, mkdirSync, readFileSync, rmSync, writeFileSync, existsSync } from 'node:fs';
import { join } from 'node:path';
import { simEnvScript } from '../sim/src/env.mjs';

const [from, to, address] = process.argv.slice(2);
if (!from || !to || !address) {
  console.error('usage: local-pages.mjs <web-build-dir> <out-dir> <simulator-address>');
  process.exit(2);
}
const envJs = simEnvScript(address);
const envPath = join(to, 'env.js');
const same = existsSync(envPath) && readFileSync(envPath, 'utf8') === envJs;
rmSync(to, { recursive: true, force: true });
mkdirSync(to, { recursive: true });
cpSync(from, to, { recursive: true });
writeFileSync(envPath, envJs);
if (!same) console.log(`pages for ${address} in ${to}`);
