import {
  Children,
  cloneElement,
  useId,
  useState,
  type FocusEvent,
  type HTMLAttributes,
  type MouseEvent,
  type ReactElement,
  type ReactNode,
} from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { chain } from '../../core/chain';

export type TooltipAlign = 'bottom' | 'top' | 'right' | 'left';

export interface TooltipProps extends Omit<HTMLAttributes<HTMLSpanElement>, 'children'> {
  text?: ReactNode;
  align?: TooltipAlign;
  closeOnClick?: boolean;
  /** The child shows its own name: the tooltip describes it instead of naming it. */
  describes?: boolean;
  children: ReactElement;
}

interface TriggerProps {
  onFocus?: (event: FocusEvent) => void;
  onBlur?: (event: FocusEvent) => void;
  onMouseEnter?: (event: MouseEvent) => void;
  onMouseLeave?: (event: MouseEvent) => void;
  onClick?: (event: MouseEvent) => void;
}

/** Opens while its one child has the focus or the pointer; the child is labelled (or described) by it. */
export function Tooltip({
  text,
  align = 'bottom',
  closeOnClick = false,
  describes = false,
  children,
  className,
  ...rest
}: TooltipProps) {
  const prefix = usePrefix();
  const id = useId();
  const [open, setOpen] = useState(false);
  const child = Children.only(children) as ReactElement<TriggerProps>;
  const own = child.props;
  const show = () => setOpen(true);
  const hide = () => setOpen(false);

  const trigger = cloneElement(child, {
    [describes ? 'aria-describedby' : 'aria-labelledby']: id,
    onFocus: chain(show, own.onFocus),
    onBlur: chain(hide, own.onBlur),
    onMouseEnter: chain(show, own.onMouseEnter),
    onMouseLeave: chain(hide, own.onMouseLeave),
    onClick: chain(closeOnClick ? hide : undefined, own.onClick),
  } as TriggerProps);

  return (
    <span className={cx(`${prefix}-tooltip__container`, className, { [`${prefix}-tooltip--open`]: open })} {...rest}>
      {trigger}
      <span className={`${prefix}-tooltip`} role="tooltip" id={id} aria-hidden={open ? undefined : true}>
        <span className={cx(`${prefix}-tooltip__content`, `${prefix}-tooltip__content--${align}`)}>{text}</span>
        <span className={`${prefix}-tooltip__caret`} />
      </span>
    </span>
  );
}
