import type { Breakpoint } from '../../core/types';

export type GutterSteps = Partial<Record<Breakpoint, number>>;
export type GutterAxis = number | GutterSteps;
export type Gutter = number | GutterSteps | [GutterAxis, GutterAxis];

function axisClasses(prefix: string, name: string, axis: GutterAxis): string[] {
  if (typeof axis === 'number') return [`${prefix}-${name}-${axis}`];
  return Object.entries(axis).map(([bp, n]) =>
    bp === 'xs' ? `${prefix}-${name}-${n}` : `${prefix}-${name}-${bp}-${n}`,
  );
}

/** 3 gives "g-3"; [2, {md: 4}] gives "gx-2 gy-md-4"; {xs: 1, lg: 2} gives "g-1 g-lg-2". */
export function gutterClasses(prefix: string, gutter: Gutter | undefined): string[] {
  if (gutter === undefined) return [];
  if (Array.isArray(gutter)) {
    return [...axisClasses(prefix, 'gx', gutter[0]), ...axisClasses(prefix, 'gy', gutter[1])];
  }
  return axisClasses(prefix, 'g', gutter);
}
