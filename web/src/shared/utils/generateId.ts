/** Four hex digits: an integer from 0x10000 to 0x1ffff written in hex, without its leading "1". */
function group(random: () => number): string {
  return Math.floor((1 + random()) * 0x10000)
    .toString(16)
    .substring(1);
}

/** A random 36-character identifier in the 8-4-4-4-12 layout (not a versioned UUID). */
export function generateId(random: () => number = Math.random): string {
  const g = () => group(random);
  return `${g()}${g()}-${g()}-${g()}-${g()}-${g()}${g()}${g()}`;
}
