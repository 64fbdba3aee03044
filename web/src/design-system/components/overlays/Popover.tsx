import type { ComponentProps, ElementType, ReactNode } from 'react';
import { Popover as HeadlessPopover, PopoverButton as HeadlessPopoverButton, PopoverPanel } from '@headlessui/react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { anchorFor, type Align } from '../../core/anchor';
import { btnModifiers, type BtnLook } from '../actions/btnClasses';

export type PopoverProps = Omit<ComponentProps<typeof HeadlessPopover>, 'as' | 'className'> & {
  as?: ElementType;
  className?: string;
};

export function Popover({ as = 'div', className, ...rest }: PopoverProps) {
  const prefix = usePrefix();
  return <HeadlessPopover as={as} className={cx(`${prefix}-popover`, className)} {...rest} />;
}

export interface PopoverButtonProps extends BtnLook {
  icon?: ReactNode;
  className?: string;
  children?: ReactNode;
  [prop: string]: unknown;
}

export function PopoverButton({
  kind = 'secondary',
  color,
  size = 'lg',
  hasIconOnly,
  fullWidth,
  icon,
  className,
  children,
  ...rest
}: PopoverButtonProps) {
  const prefix = usePrefix();
  return (
    <HeadlessPopoverButton
      type="button"
      className={cx(
        `${prefix}-popover__btn`,
        `${prefix}-btn`,
        className,
        btnModifiers(prefix, { kind, color, size, hasIconOnly, fullWidth }),
      )}
      {...rest}
    >
      {children}
      {icon}
    </HeadlessPopoverButton>
  );
}

export interface PopoverContentProps {
  align?: Align;
  className?: string;
  children?: ReactNode;
  [prop: string]: unknown;
}

export function PopoverContent({ align = 'bottom', className, ...rest }: PopoverContentProps) {
  const prefix = usePrefix();
  return (
    <PopoverPanel anchor={anchorFor(align)} portal className={cx(`${prefix}-popover__content`, className)} {...rest} />
  );
}
