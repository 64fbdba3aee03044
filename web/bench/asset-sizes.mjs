// Sizes of the built application in ../build: the main script and the whole asset set, raw and
// brotli-compressed. Run after `npm run build`: node bench/asset-sizes.mjs
import { readdir, readFile } from 'node:fs/promises';
import { join, relative, resolve } from 'node:path';
import { brotliCompressSync, constants } from 'node:zlib';

const BUILD_DIR = resolve(import.meta.dirname, '../../build');

async function files(dir) {
  const entries = await readdir(dir, { withFileTypes: true });
  const nested = await Promise.all(
    entries.map((e) => (e.isDirectory() ? files(join(dir, e.name)) : [join(dir, e.name)])),
  );
  return nested.flat();
}

function sizes(bytes) {
  const brotli = brotliCompressSync(bytes, { params: { [constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  return { raw: bytes.length, brotli };
}

const kib = (n) => `${(n / 1024).toFixed(1)} KiB`;

const all = await files(BUILD_DIR);
let raw = 0;
let brotli = 0;
let main = null;
for (const file of all) {
  const size = sizes(await readFile(file));
  raw += size.raw;
  brotli += size.brotli;
  const name = relative(BUILD_DIR, file);
  if (/^js\/main\.[\w-]+\.js$/.test(name)) main = { name, ...size };
}
if (!main) throw new Error(`no main script in ${BUILD_DIR}`);
console.log(`main script ${main.name}: raw ${kib(main.raw)}, brotli ${kib(main.brotli)}`);
console.log(`all ${all.length} assets: raw ${kib(raw)}, brotli ${kib(brotli)}`);
