/** All items for an empty query, else those whose text contains the query, ignoring case. */
export function filterItems<T>(items: T[], query: string, itemToString: (item: T) => string): T[] {
  if (query === '') return items;
  const needle = query.toLowerCase();
  return items.filter((item) => itemToString(item).toLowerCase().includes(needle));
}
