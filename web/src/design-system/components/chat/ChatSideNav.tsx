import { Children, useId, type ElementType, type HTMLAttributes, type ReactNode } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { useSideNavExpansion } from '../shell/SideNavExpansion';

/** The chat's side navigation; choosing one of its links closes it. */
export function ChatSideNav({ className, children, onClick, ...rest }: HTMLAttributes<HTMLElement>) {
  const prefix = usePrefix();
  const { isSideNavExpanded, closeSideNav } = useSideNavExpansion();
  return (
    <nav
      className={cx(`${prefix}-side-nav`, `${prefix}-chat-side-nav`, `${prefix}-header-side-nav`, className, {
        [`${prefix}-side-nav--closed`]: !isSideNavExpanded,
      })}
      {...rest}
      onClick={(event) => {
        onClick?.(event);
        if (event.target instanceof Element && event.target.closest('a[href]')) closeSideNav();
      }}
    >
      <div className={`${prefix}-chat-side-nav__content`}>{children}</div>
    </nav>
  );
}

export interface SideNavGroupProps extends Omit<HTMLAttributes<HTMLDivElement>, 'title'> {
  title?: ReactNode;
  noElementsText?: ReactNode;
}

/** A titled list of items, or the empty text when there is none. */
export function SideNavGroup({ title, noElementsText, className, children, ...rest }: SideNavGroupProps) {
  const prefix = usePrefix();
  const titleId = useId();
  const hasItems = Children.toArray(children).length > 0;
  return (
    <div className={cx(`${prefix}-chat-side-nav__items`, className)} {...rest}>
      <div className={`${prefix}-chat-side-nav__title`} id={titleId}>
        {title}
      </div>
      {hasItems ? (
        <ul className={`${prefix}-side-nav__items`} aria-labelledby={titleId}>
          {children}
        </ul>
      ) : (
        <div className={`${prefix}-text-xs ${prefix}-font-thin`}>{noElementsText}</div>
      )}
    </div>
  );
}

export interface SideNavItemProps {
  active?: boolean;
  as?: ElementType;
  className?: string;
  children?: ReactNode;
  [prop: string]: unknown;
}

export function SideNavItem({ active, as: As = 'a', className, children, ...rest }: SideNavItemProps) {
  const prefix = usePrefix();
  const link = `${prefix}-side-nav__link`;
  return (
    <li className={`${prefix}-side-nav__item ${prefix}-chat-side-nav__item`}>
      <As
        className={cx(link, className, { [`${link}--active`]: active })}
        aria-current={active ? 'page' : undefined}
        {...rest}
      >
        <span className={`${link}-text`}>{children}</span>
      </As>
    </li>
  );
}

export function ConversationEntryText({ title, text }: { title?: ReactNode; text?: string }) {
  const prefix = usePrefix();
  return (
    <div className={`${prefix}-pt-1 ${prefix}-pb-2`}>
      <span className={`${prefix}-font-semibold ${prefix}-text-xs`}>{title}</span>
      <span className={`${prefix}-font-thin ${prefix}-text-xs ${prefix}-text--line-clamp-1`} title={text}>
        {text}
      </span>
    </div>
  );
}
