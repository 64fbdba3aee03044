import type { HTMLAttributes, Ref } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';

export interface OverlayProps extends HTMLAttributes<HTMLDivElement> {
  open?: boolean;
  ref?: Ref<HTMLDivElement>;
}

export function Overlay({ open, className, ...rest }: OverlayProps) {
  const prefix = usePrefix();
  return (
    <div
      className={cx(`${prefix}-overlay`, className, { [`${prefix}-overlay--open`]: open })}
      tabIndex={-1}
      {...rest}
    />
  );
}
