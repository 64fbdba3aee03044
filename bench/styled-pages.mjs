#!/usr/bin/env node
// Build step of the first-paint benchmark: its page set with the web build's style sheet and
// font files.
//
//   node bench/styled-pages.mjs <web-build-dir> <page-dir> <out-dir>
import { cpSync, existsSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [build, pages, to] = process.argv.slice(2);
if (!build || !pages || !to) {
  console.error('usage: styled-pages.mjs <web-build-dir> <page-dir> <out-dir>');
  process.exit(2);
}
const sheet = readdirSync(join(build, 'styles')).find((name) => /^main\.[\w-]+\.css$/.test(name));
if (!sheet) {
  console.error(`no style sheet in ${build}/styles`);
  process.exit(1);
}
rmSync(to, { recursive: true, force: true });
cpSync(pages, to, { recursive: true });
cpSync(join(build, 'styles'), join(to, 'styles'), { recursive: true });
if (existsSync(join(build, 'assets'))) cpSync(join(build, 'assets'), join(to, 'assets'), { recursive: true });
const index = join(to, 'index.html');
writeFileSync(index, readFileSync(index, 'utf8').replace('@STYLE_SHEET@', `/styles/${sheet}`));
