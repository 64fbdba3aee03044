import type { HTMLAttributes, ReactNode } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';

export interface KeyValueProps extends Omit<HTMLAttributes<HTMLDivElement>, 'title'> {
  title?: ReactNode;
  value?: ReactNode;
  icon?: ReactNode;
  orientation?: 'horizontal' | 'vertical';
}

export function KeyValue({ title, value, icon, orientation = 'horizontal', className, ...rest }: KeyValueProps) {
  const prefix = usePrefix();
  const b = `${prefix}-key-value`;
  return (
    <div className={cx(b, className, `${b}--${orientation}`)} {...rest}>
      <div className={`${b}__title`}>
        {icon !== undefined && <div className={`${b}__icon`}>{icon}</div>}
        {title}
      </div>
      <div className={`${b}__value`}>{value}</div>
    </div>
  );
}
