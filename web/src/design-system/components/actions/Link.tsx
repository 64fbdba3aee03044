import type { AnchorHTMLAttributes, ElementType, Ref } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';

export interface LinkProps extends AnchorHTMLAttributes<HTMLElement> {
  as?: ElementType;
  ref?: Ref<HTMLElement>;
  [prop: string]: unknown;
}

export function Link({ as: As = 'a', className, ...rest }: LinkProps) {
  const prefix = usePrefix();
  return <As className={cx(`${prefix}-link`, className)} {...rest} />;
}
