import type { HTMLAttributes } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';

export function Tile({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  const prefix = usePrefix();
  return <div className={cx(`${prefix}-tile`, className)} {...rest} />;
}

export function TileSkeleton({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  const prefix = usePrefix();
  return <div className={cx(`${prefix}-tile__skeleton`, className)} {...rest} />;
}
