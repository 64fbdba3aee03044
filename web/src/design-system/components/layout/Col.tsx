import type { HTMLAttributes } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';

type Span = 1 | 2 | 3 | 4 | 5 | 6 | 7 | 8 | 9 | 10 | 11 | 12;

export interface ColProps extends HTMLAttributes<HTMLDivElement> {
  col?: Span;
  xs?: Span;
  sm?: Span;
  md?: Span;
  lg?: Span;
  xl?: Span;
  xxl?: Span;
}

const INFIXED = ['sm', 'md', 'lg', 'xl', 'xxl'] as const;

export function Col({ col, xs, sm, md, lg, xl, xxl, className, ...rest }: ColProps) {
  const prefix = usePrefix();
  const spans = { sm, md, lg, xl, xxl };
  const classes = [
    ...[col, xs].filter((n) => n !== undefined).map((n) => `${prefix}-col-${n}`),
    ...INFIXED.filter((bp) => spans[bp] !== undefined).map((bp) => `${prefix}-col-${bp}-${spans[bp]}`),
  ];
  return <div className={cx(classes.length > 0 ? classes : `${prefix}-col`, className)} {...rest} />;
}
