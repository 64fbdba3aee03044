import {
  Children,
  cloneElement,
  isValidElement,
  useRef,
  type HTMLAttributes,
  type ReactElement,
  type ReactNode,
} from 'react';
import { Dialog, DialogPanel, DialogTitle, Transition } from '@headlessui/react';
import { XMarkIcon } from '@heroicons/react/20/solid';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { Btn } from '../actions/Btn';
import { Title, type TitleLevel } from '../content/Title';
import { ReturnFocus } from '../focus/ReturnFocus';
import { Overlay } from './Overlay';

export interface DrawerProps {
  open?: boolean;
  onClose?: () => void;
  className?: string;
  children?: ReactNode;
  [prop: string]: unknown;
}

export function Drawer({ open = false, onClose, className, children, ...rest }: DrawerProps) {
  const prefix = usePrefix();
  const dialog = useRef<HTMLDivElement>(null);
  return (
    <Overlay open={open} className={`${prefix}-drawer__wrapper`} tabIndex={-1}>
      {open && <ReturnFocus within={dialog} />}
      <Transition show={open}>
        <Dialog
          ref={dialog}
          as="div"
          onClose={() => onClose?.()}
          className={cx(`${prefix}-drawer`, className)}
          {...rest}
        >
          <DialogPanel className={`${prefix}-drawer__content`}>{children}</DialogPanel>
        </Dialog>
      </Transition>
    </Overlay>
  );
}

export interface DrawerHeaderProps extends Omit<HTMLAttributes<HTMLDivElement>, 'title'> {
  title?: ReactNode;
  titleLevel?: TitleLevel;
  closeButtonLabel?: string;
  onClose?: () => void;
}

export function DrawerHeader({
  title,
  titleLevel = 2,
  closeButtonLabel,
  onClose,
  className,
  children,
  ...rest
}: DrawerHeaderProps) {
  const prefix = usePrefix();
  return (
    <div className={cx(`${prefix}-drawer__header`, className)} {...rest}>
      <DialogTitle as={Title} level={titleLevel} className={`${prefix}-drawer__title`}>
        {title}
      </DialogTitle>
      {children}
      <Btn
        kind="ghost"
        size="md"
        hasIconOnly
        className={`${prefix}-drawer__btn`}
        icon={<XMarkIcon />}
        aria-label={closeButtonLabel}
        onClick={onClose}
      />
    </div>
  );
}

export function DrawerBody({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  const prefix = usePrefix();
  return <div className={cx(`${prefix}-drawer__body`, className)} {...rest} />;
}

/** Every child is given the footer item class in place of its own. */
export function DrawerFooter({ className, children, ...rest }: HTMLAttributes<HTMLDivElement>) {
  const prefix = usePrefix();
  const itemClass = `${prefix}-drawer__footer__item`;
  return (
    <div className={cx(`${prefix}-drawer__footer`, className)} {...rest}>
      {Children.map(children, (child) =>
        isValidElement(child)
          ? cloneElement(child as ReactElement<{ className?: string }>, { className: itemClass })
          : child,
      )}
    </div>
  );
}
