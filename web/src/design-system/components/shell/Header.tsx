import {
  Children,
  cloneElement,
  isValidElement,
  useEffect,
  useRef,
  type AnchorHTMLAttributes,
  type HTMLAttributes,
  type ReactElement,
  type ReactNode,
} from 'react';
import { Popover, PopoverButton, PopoverPanel } from '@headlessui/react';
import { Bars3Icon, XMarkIcon } from '@heroicons/react/24/solid';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { Btn, type BtnOwnProps, type BtnProps } from '../actions/Btn';
import { Overlay } from '../overlays/Overlay';
import { useSideNavExpansion } from './SideNavExpansion';

export function Header({ className, ...rest }: HTMLAttributes<HTMLElement>) {
  const prefix = usePrefix();
  return <header className={cx(`${prefix}-header`, className)} {...rest} />;
}

export interface HeaderNameProps extends Omit<AnchorHTMLAttributes<HTMLAnchorElement>, 'prefix'> {
  prefix?: ReactNode;
}

export function HeaderName({ prefix: namePrefix, className, children, ...rest }: HeaderNameProps) {
  const prefix = usePrefix();
  return (
    <a className={cx(`${prefix}-header__name`, className)} {...rest}>
      <span className={`${prefix}-header__prefix`}>{namePrefix}</span>
      <span className={`${prefix}-font-bold ${prefix}-header__suffix`}>{children}</span>
    </a>
  );
}

export interface BurgerMenuButtonProps extends Omit<BtnOwnProps, 'title'> {
  burgerMenuIconTitle?: string;
  closeIconTitle?: string;
}

/**
 * Toggles the side navigation; its icon and title follow the expansion. Escape closes the open
 * navigation, and the focus comes back here when it was inside.
 */
export function BurgerMenuButton({ burgerMenuIconTitle, closeIconTitle, className, ...rest }: BurgerMenuButtonProps) {
  const prefix = usePrefix();
  const { isSideNavExpanded, onClickSideNavExpand, closeSideNav } = useSideNavExpansion();
  const button = useRef<HTMLElement>(null);
  useEffect(() => {
    if (!isSideNavExpanded) return undefined;
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      const focusInside = document.activeElement?.closest(`.${prefix}-side-nav`);
      closeSideNav();
      if (focusInside) button.current?.focus();
    };
    document.addEventListener('keydown', onKeyDown);
    return () => document.removeEventListener('keydown', onKeyDown);
  }, [isSideNavExpanded, closeSideNav, prefix]);
  const Icon = isSideNavExpanded ? XMarkIcon : Bars3Icon;
  return (
    <Btn
      ref={button}
      kind="ghost"
      hasIconOnly
      type="button"
      className={cx(`${prefix}-header__burger-menu-btn`, className)}
      title={isSideNavExpanded ? closeIconTitle : burgerMenuIconTitle}
      aria-expanded={isSideNavExpanded}
      icon={<Icon className={`${prefix}-icon`} />}
      {...rest}
      onClick={onClickSideNavExpand}
    />
  );
}

export function HeaderActions({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  const prefix = usePrefix();
  return <div className={cx(`${prefix}-header__actions`, className)} {...rest} />;
}

export function HeaderAction({ className, ...rest }: BtnProps) {
  const prefix = usePrefix();
  return <Btn kind="ghost" className={cx(`${prefix}-header__action`, className)} {...rest} />;
}

/** A pop-over whose children each receive `open`. */
export function HeaderMenu({ className, children, ...rest }: HTMLAttributes<HTMLDivElement>) {
  const prefix = usePrefix();
  return (
    <Popover className={cx(`${prefix}-header__menu`, className)} {...rest}>
      {({ open }) => (
        <>
          {Children.map(children, (child) =>
            isValidElement(child) ? cloneElement(child as ReactElement<{ open?: boolean }>, { open }) : child,
          )}
        </>
      )}
    </Popover>
  );
}

export interface HeaderMenuButtonProps {
  hasIconOnly?: boolean;
  open?: boolean;
  className?: string;
  children?: ReactNode;
  [prop: string]: unknown;
}

export function HeaderMenuButton({ hasIconOnly, open, className, ...rest }: HeaderMenuButtonProps) {
  const prefix = usePrefix();
  return (
    <PopoverButton
      className={cx(
        `${prefix}-btn`,
        `${prefix}-header__action`,
        `${prefix}-btn--ghost`,
        `${prefix}-btn--lg`,
        className,
        { [`${prefix}-header__menu__btn--active`]: open, [`${prefix}-btn--icon`]: hasIconOnly },
      )}
      {...rest}
    />
  );
}

export function HeaderMenuItems({
  className,
  open: _open,
  ...rest
}: {
  className?: string;
  open?: boolean;
  children?: ReactNode;
  [prop: string]: unknown;
}) {
  const prefix = usePrefix();
  return <PopoverPanel className={cx(`${prefix}-header__menu__items`, className)} {...rest} />;
}

export interface HeaderMenuSectionProps extends HTMLAttributes<HTMLDivElement> {
  divider?: boolean;
  open?: boolean;
}

export function HeaderMenuSection({ divider, open: _open, className, ...rest }: HeaderMenuSectionProps) {
  const prefix = usePrefix();
  const b = `${prefix}-header__menu__items__content`;
  return <div className={cx(b, className, { [`${b}--divider`]: divider })} {...rest} />;
}

export function HeaderMenuItem({ className, ...rest }: BtnProps) {
  const prefix = usePrefix();
  return <Btn size="lg" className={cx(`${prefix}-header__menu__item`, className)} {...rest} />;
}

/** Lies behind the open side navigation; a click on it closes the navigation. */
export function HeaderOverlay({ className, onClick, ...rest }: HTMLAttributes<HTMLDivElement>) {
  const prefix = usePrefix();
  const { isSideNavExpanded, closeSideNav } = useSideNavExpansion();
  return (
    <Overlay
      open={isSideNavExpanded}
      className={cx(`${prefix}-header__overlay`, className)}
      {...rest}
      onClick={(event) => {
        onClick?.(event);
        closeSideNav();
      }}
    />
  );
}

export function SkipToContent({ className, ...rest }: AnchorHTMLAttributes<HTMLAnchorElement>) {
  const prefix = usePrefix();
  return <a className={cx(`${prefix}-visually-hidden`, `${prefix}-skip-to-content`, className)} {...rest} />;
}

export function Main({ className, ...rest }: HTMLAttributes<HTMLElement>) {
  const prefix = usePrefix();
  return <main className={cx(`${prefix}-main`, className)} {...rest} />;
}
