#!/usr/bin/env node
// Lists the import circles among the TypeScript modules of a source folder (web/src unless
// given) and exits 1 when there is one. An edge is a static or dynamic import, or a re-export,
// of a module in the folder that brings a value; imports that bring only types are left out,
// since they vanish from the built script. `--types` counts them too, as a report.
//
//   node tools/import-circles.mjs [--types] [folder]
import { existsSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const SOURCE = /\.(ts|tsx|mts)$/;
const EXTENSIONS = ['.ts', '.tsx', '.mts', '/index.ts', '/index.tsx'];

function sourceFiles(folder) {
  const files = [];
  for (const name of readdirSync(folder)) {
    const path = join(folder, name);
    if (statSync(path).isDirectory()) files.push(...sourceFiles(path));
    else if (SOURCE.test(name) && !name.endsWith('.d.ts')) files.push(path);
  }
  return files;
}

function withoutComments(text) {
  // Strings are kept: a module specifier is one. A '//' inside a string is rare in import lines.
  return text.replace(/\/\*[\s\S]*?\*\//g, '').replace(/(^|[^:'"`\\])\/\/.*$/gm, '$1');
}

/** Whether the braces of `import { a, type B }` bring only types. */
function onlyTypes(names) {
  const parts = names
    .split(',')
    .map((part) => part.trim())
    .filter(Boolean);
  return parts.length > 0 && parts.every((part) => part.startsWith('type '));
}

/** The module specifiers a file imports, each with whether the import brings only types. */
export function importsOf(text) {
  const code = withoutComments(text);
  const found = [];
  const statement = /(?:^|[;\n}])\s*(import|export)\s+(type\s+)?([^'";]*?)\s*from\s*['"]([^'"]+)['"]/g;
  for (const match of code.matchAll(statement)) {
    const [, , typeKeyword, clause, specifier] = match;
    const braces = /^\{([\s\S]*)\}$/.exec(clause.trim());
    found.push({ specifier, typeOnly: Boolean(typeKeyword) || (braces !== null && onlyTypes(braces[1])) });
  }
  for (const match of code.matchAll(/(?:^|[;\n])\s*import\s*['"]([^'"]+)['"]/g)) {
    found.push({ specifier: match[1], typeOnly: false });
  }
  for (const match of code.matchAll(/\bimport\(\s*['"]([^'"]+)['"]\s*\)/g)) {
    found.push({ specifier: match[1], typeOnly: false });
  }
  return found;
}

function resolveModule(from, specifier) {
  if (!specifier.startsWith('.')) return undefined;
  const base = resolve(dirname(from), specifier);
  if (SOURCE.test(base) && existsSync(base)) return base;
  for (const extension of EXTENSIONS) {
    if (existsSync(base + extension)) return base + extension;
  }
  return undefined;
}

/** The import graph of a folder: module -> the modules it imports. */
export function importGraph(folder, { types = false } = {}) {
  const graph = new Map();
  for (const file of sourceFiles(folder)) {
    const targets = new Set();
    for (const { specifier, typeOnly } of importsOf(readFileSync(file, 'utf8'))) {
      if (typeOnly && !types) continue;
      const target = resolveModule(file, specifier);
      if (target) targets.add(target);
    }
    graph.set(file, targets);
  }
  return graph;
}

/** The strongly connected groups of more than one module, or of one that imports itself. */
export function circles(graph) {
  const index = new Map();
  const low = new Map();
  const stack = [];
  const onStack = new Set();
  const groups = [];
  let next = 0;
  // Iterative Tarjan: a deep graph must not run out of call stack.
  for (const start of graph.keys()) {
    if (index.has(start)) continue;
    const work = [[start, [...graph.get(start)]]];
    index.set(start, next);
    low.set(start, next++);
    stack.push(start);
    onStack.add(start);
    while (work.length > 0) {
      const [node, pending] = work[work.length - 1];
      if (pending.length > 0) {
        const target = pending.shift();
        if (!graph.has(target)) continue;
        if (!index.has(target)) {
          index.set(target, next);
          low.set(target, next++);
          stack.push(target);
          onStack.add(target);
          work.push([target, [...graph.get(target)]]);
        } else if (onStack.has(target)) {
          low.set(node, Math.min(low.get(node), index.get(target)));
        }
        continue;
      }
      work.pop();
      if (work.length > 0) {
        const parent = work[work.length - 1][0];
        low.set(parent, Math.min(low.get(parent), low.get(node)));
      }
      if (low.get(node) === index.get(node)) {
        const group = [];
        let member;
        do {
          member = stack.pop();
          onStack.delete(member);
          group.push(member);
        } while (member !== node);
        if (group.length > 1 || graph.get(node).has(node)) groups.push(group);
      }
    }
  }
  return groups;
}

/** One shortest path round a group, from its first module (sorted) back to it. */
export function loopThrough(graph, group) {
  const members = new Set(group);
  const [first] = [...group].sort();
  const previous = new Map([[first, null]]);
  const queue = [first];
  while (queue.length > 0) {
    const node = queue.shift();
    for (const target of graph.get(node)) {
      if (!members.has(target)) continue;
      if (target === first) {
        const path = [first];
        for (let step = node; step !== first; step = previous.get(step)) path.splice(1, 0, step);
        return [...path, first];
      }
      if (!previous.has(target)) {
        previous.set(target, node);
        queue.push(target);
      }
    }
  }
  return [first, first];
}

function main(argv) {
  const types = argv.includes('--types');
  const named = argv.filter((arg) => !arg.startsWith('--'));
  const top = resolve(dirname(fileURLToPath(import.meta.url)), '..');
  const folder = resolve(named[0] ?? join(top, 'web/src'));
  const graph = importGraph(folder, { types });
  const found = circles(graph);
  const kind = types ? 'imports, types included' : 'value imports';
  for (const group of found) {
    const loop = loopThrough(graph, group).map((file) => relative(folder, file));
    console.log(`circle of ${group.length} modules: ${loop.join(' -> ')}`);
  }
  console.log(
    `${found.length} import circles (${kind}) among ${graph.size} modules in ${relative(process.cwd(), folder) || '.'}`,
  );
  return found.length === 0 ? 0 : 1;
}

if (process.argv[1] && resolve(process.argv[1]) === fileURLToPath(import.meta.url)) {
  process.exitCode = main(process.argv.slice(2));
}
