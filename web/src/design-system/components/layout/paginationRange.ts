export interface PageRange {
  pageCount: number;
  min: number;
  max: number;
}

/** Page count and the first and last item shown on `current`; empty or unsized lists have no page. */
export function paginationRange(current: number, pageSize: number, totalItems: number): PageRange {
  const size = Number.isFinite(pageSize) && pageSize > 0 ? pageSize : 0;
  const total = Number.isFinite(totalItems) && totalItems > 0 ? totalItems : 0;
  const pageCount = size > 0 ? Math.ceil(total / size) : 0;
  if (pageCount === 0) return { pageCount, min: 0, max: 0 };
  return {
    pageCount,
    min: Math.min(size * (current - 1) + 1, total),
    max: Math.min(current * size, total),
  };
}
