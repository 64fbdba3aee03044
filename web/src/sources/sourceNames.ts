import type { ApiCitation, ApiSourceCitation, GroupedSource } from './sourceRecords';

const text = (value: unknown): string | undefined => (typeof value === 'string' && value !== '' ? value : undefined);

/** A source's name (title, else document name, else address) and address (document, else web search). */
export function toSourceName(source: ApiSourceCitation | ApiCitation): { name?: string; url?: string } {
  const url = text(source.document_url) ?? text(source.web_search_url);
  return { name: text(source.document_title) ?? text(source.document_name) ?? url, url };
}

/** A page number given as a number or decimal text; zero, negative and odd values count as absent. */
function pageOf(value: unknown): number | undefined {
  const page =
    typeof value === 'number' ? value : typeof value === 'string' && /^\s*\d+\s*$/.test(value) ? Number(value) : NaN;
  return Number.isSafeInteger(page) && page > 0 ? page : undefined;
}

const sortedDistinct = (pages: number[]) => [...new Set(pages)].sort((a, b) => a - b);

/** The answer's sources grouped by name, in order of first appearance; pages sort as numbers. */
export function groupSources(sources: readonly ApiSourceCitation[]): GroupedSource[] {
  const groups: GroupedSource[] = [];
  for (const source of sources) {
    if (typeof source !== 'object' || source === null) continue;
    const { name, url } = toSourceName(source);
    if (name === undefined) continue;
    const start = pageOf(source.chunk_page_start);
    const end = pageOf(source.chunk_page_end);
    const pages = start !== undefined && end !== undefined ? [start, end] : [];
    const group = groups.find((candidate) => candidate.name === name);
    if (group) group.pages = sortedDistinct([...group.pages, ...pages]);
    else groups.push({ name, ...(url !== undefined ? { url } : {}), pages: sortedDistinct(pages) });
  }
  return groups;
}
