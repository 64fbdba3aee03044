import type { HTMLAttributes, ReactNode } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';

export interface EmptyStateProps extends Omit<HTMLAttributes<HTMLDivElement>, 'title'> {
  icon?: ReactNode;
  title?: ReactNode;
  subtitle?: ReactNode;
}

export function EmptyState({ icon, title, subtitle, className, children, ...rest }: EmptyStateProps) {
  const prefix = usePrefix();
  const b = `${prefix}-empty-state`;
  return (
    <div className={cx(b, className)} {...rest}>
      {icon}
      <div className={`${b}__title`}>{title}</div>
      {subtitle !== undefined && <div className={`${b}__subtitle`}>{subtitle}</div>}
      {children}
    </div>
  );
}
