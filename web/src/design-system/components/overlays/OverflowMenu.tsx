import { Fragment, type ElementType, type ReactNode } from 'react';
import { Menu, MenuButton, MenuItem, MenuItems } from '@headlessui/react';
import { EllipsisVerticalIcon } from '@heroicons/react/20/solid';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { anchorFor, type Align } from '../../core/anchor';
import type { BtnKind } from '../../core/types';
import { Btn, type BtnOwnProps } from '../actions/Btn';
import { Tooltip, type TooltipAlign } from './Tooltip';

export interface OverflowMenuProps extends Omit<BtnOwnProps, 'kind' | 'icon'> {
  align?: Align;
  icon?: ReactNode;
  kind?: BtnKind;
  tooltipText?: ReactNode;
  tooltipAlign?: TooltipAlign;
}

/** A menu behind an icon-only button; the further props go to that button. */
export function OverflowMenu({
  align = 'bottom-right',
  icon,
  kind = 'ghost',
  tooltipText,
  tooltipAlign,
  className,
  children,
  ...buttonProps
}: OverflowMenuProps) {
  const prefix = usePrefix();
  return (
    <div className={cx(`${prefix}-overflow-menu`, className)}>
      <Menu>
        <Tooltip text={tooltipText} align={tooltipAlign}>
          <MenuButton as={Fragment}>
            <Btn
              kind={kind}
              hasIconOnly
              icon={icon ?? <EllipsisVerticalIcon />}
              className={`${prefix}-overflow-menu__btn`}
              {...buttonProps}
            />
          </MenuButton>
        </Tooltip>
        <MenuItems anchor={anchorFor(align)} className={`${prefix}-overflow-menu__items`}>
          {children}
        </MenuItems>
      </Menu>
    </div>
  );
}

export interface OverflowMenuItemProps {
  as?: ElementType;
  href?: string;
  danger?: boolean;
  disabled?: boolean;
  className?: string;
  children?: ReactNode;
  [prop: string]: unknown;
}

export function OverflowMenuItem({ as, href, danger, disabled, className, ...rest }: OverflowMenuItemProps) {
  const prefix = usePrefix();
  const element: ElementType = as ?? (href !== undefined ? 'a' : 'button');
  const classes = cx(`${prefix}-overflow-menu__item`, className, {
    [`${prefix}-overflow-menu__item--danger`]: danger,
  });
  let state: Record<string, unknown> = {};
  if (as !== undefined) state = { 'aria-disabled': disabled || undefined };
  else if (href !== undefined) {
    state = disabled ? { 'aria-disabled': true, role: 'link' } : { href };
  } else state = { type: 'button', disabled };
  const Element = element;
  // Rendered as the menu item's own child so that the disabled attribute survives.
  return (
    <MenuItem as={Fragment} disabled={disabled}>
      <Element className={classes} {...rest} {...state} />
    </MenuItem>
  );
}
