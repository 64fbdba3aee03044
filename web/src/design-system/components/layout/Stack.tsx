import type { ElementType, HTMLAttributes, Ref } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';

export interface StackProps extends HTMLAttributes<HTMLElement> {
  as?: ElementType;
  orientation?: 'horizontal' | 'vertical';
  gap?: number | string;
  ref?: Ref<HTMLElement>;
  [prop: string]: unknown;
}

export function Stack({ as: As = 'div', orientation = 'vertical', gap, className, ...rest }: StackProps) {
  const prefix = usePrefix();
  const b = `${prefix}-stack`;
  return (
    <As className={cx(b, className, `${b}--${orientation}`, { [`${b}--gap-${gap}`]: gap !== undefined })} {...rest} />
  );
}
