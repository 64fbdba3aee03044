import type { HTMLAttributes, Ref } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';

export type TitleLevel = 1 | 2 | 3 | 4 | 5 | 6;

export interface TitleProps extends HTMLAttributes<HTMLHeadingElement> {
  level?: TitleLevel;
  gradient?: boolean;
  ref?: Ref<HTMLHeadingElement>;
}

export function Title({ level = 1, gradient, className, ...rest }: TitleProps) {
  const prefix = usePrefix();
  const Heading = `h${level}` as const;
  return (
    <Heading className={cx(`${prefix}-title`, className, { [`${prefix}-title--gradient`]: gradient })} {...rest} />
  );
}
