import type { ElementType, HTMLAttributes, MouseEvent, ReactNode, Ref } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { btnModifiers, type BtnLook } from './btnClasses';

export interface BtnOwnProps extends BtnLook, Omit<HTMLAttributes<HTMLElement>, 'color'> {
  icon?: ReactNode;
  href?: string;
  as?: ElementType;
  disabled?: boolean;
  type?: 'button' | 'submit' | 'reset';
  target?: string;
  rel?: string;
  ref?: Ref<HTMLElement>;
}

/** Further props (for example those of an `as` component) reach the root element. */
export type BtnProps = BtnOwnProps & Record<string, unknown>;

/**
 * A button, a link (with `href`) or any element (`as`). A disabled link loses its address and
 * a disabled link or element ignores clicks.
 */
export function Btn({
  kind = 'primary',
  color,
  size = 'lg',
  hasIconOnly,
  fullWidth,
  icon,
  href,
  as,
  disabled,
  onClick,
  className,
  children,
  ref,
  ...rest
}: BtnProps) {
  const prefix = usePrefix();
  const classes = cx(`${prefix}-btn`, className, btnModifiers(prefix, { kind, color, size, hasIconOnly, fullWidth }));
  const content = (
    <>
      {children}
      {icon}
    </>
  );
  const click = disabled ? ignoreClick : onClick;

  if (as !== undefined) {
    const As = as;
    return (
      <As ref={ref} className={classes} {...rest} onClick={click} aria-disabled={disabled || undefined}>
        {content}
      </As>
    );
  }
  if (href !== undefined) {
    return (
      <a
        ref={ref as Ref<HTMLAnchorElement>}
        className={classes}
        {...rest}
        onClick={click}
        href={disabled ? undefined : href}
        {...(disabled ? { 'aria-disabled': true, role: 'link' } : {})}
      >
        {content}
      </a>
    );
  }
  return (
    <button ref={ref as Ref<HTMLButtonElement>} className={classes} {...rest} onClick={onClick} disabled={disabled}>
      {content}
    </button>
  );
}

function ignoreClick(event: MouseEvent<HTMLElement>) {
  event.preventDefault();
}
