import type { HTMLAttributes } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { gutterClasses, type Gutter } from './gutterClasses';

export interface RowProps extends HTMLAttributes<HTMLDivElement> {
  gutter?: Gutter;
  justify?: 'center';
}

export function Row({ gutter, justify, className, ...rest }: RowProps) {
  const prefix = usePrefix();
  return (
    <div
      className={cx(`${prefix}-row`, gutterClasses(prefix, gutter), className, {
        [`${prefix}-justify-center`]: justify === 'center',
      })}
      {...rest}
    />
  );
}
