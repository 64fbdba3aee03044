// Output names of the embedded build: "/js/main.<hash>.js", on-demand chunks
// "/js/<n>.<hash>.js", one style sheet "/styles/main.<hash>.css".

/** A stable small number for a chunk, derived from its name (FNV-1a, folded to 0..999). */
export function chunkNumber(name: string): number {
  let hash = 0x811c9dc5;
  for (let i = 0; i < name.length; i += 1) {
    hash ^= name.charCodeAt(i);
    hash = Math.imul(hash, 0x01000193) >>> 0;
  }
  return hash % 1000;
}

export const entryFileNames = 'js/main.[hash].js';

export function chunkFileNames(chunk: { name: string }): string {
  return `js/${chunkNumber(chunk.name)}.[hash].js`;
}

export function assetFileNames(asset: { names?: string[]; name?: string }): string {
  const name = asset.names?.[0] ?? asset.name ?? '';
  if (name.endsWith('.css')) return 'styles/main.[hash].css';
  return 'assets/[name].[hash][extname]';
}
