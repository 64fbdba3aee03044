import type { FormHTMLAttributes } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';

export function Form({ className, ...rest }: FormHTMLAttributes<HTMLFormElement>) {
  const prefix = usePrefix();
  return <form className={cx(`${prefix}-form`, className)} {...rest} />;
}
