import type { HTMLAttributes } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';

export function Container({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  const prefix = usePrefix();
  return <div className={cx(`${prefix}-container`, className)} {...rest} />;
}
