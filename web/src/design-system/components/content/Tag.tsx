import { cloneElement, isValidElement, type HTMLAttributes, type ReactNode } from 'react';
import { XMarkIcon } from '@heroicons/react/24/outline';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { Btn } from '../actions/Btn';

export type TagColor =
  'gray' | 'delft-blue' | 'iris' | 'deep-sky-blue' | 'green' | 'yellow' | 'red' | 'blue' | 'gradient';

export interface TagProps extends Omit<HTMLAttributes<HTMLDivElement>, 'color'> {
  color?: TagColor;
  size?: 'xs' | 'sm' | 'md';
  icon?: ReactNode;
  closable?: boolean;
  closeBtnLabel?: string;
  onClose?: () => void;
}

export function Tag({
  color = 'gray',
  size = 'sm',
  icon,
  closable = false,
  closeBtnLabel,
  onClose,
  className,
  children,
  ...rest
}: TagProps) {
  const prefix = usePrefix();
  const b = `${prefix}-tag`;
  const hasLabel = children !== undefined && children !== null && children !== false;
  return (
    <div className={cx(b, className, `${b}--${size}`, `${b}--${color}`, { [`${b}--closable`]: closable })} {...rest}>
      {isValidElement<{ className?: string }>(icon)
        ? cloneElement(icon, { className: cx(icon.props.className, `${b}__icon`) })
        : icon}
      {hasLabel && (
        <span className={`${b}__label`} title={typeof children === 'string' ? children : ''}>
          {children}
        </span>
      )}
      {closable && (
        <Btn
          kind="ghost"
          size="xs"
          hasIconOnly
          className={`${b}__close-btn`}
          icon={<XMarkIcon />}
          aria-label={closeBtnLabel}
          onClick={onClose}
        />
      )}
    </div>
  );
}
