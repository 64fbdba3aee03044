import type { HTMLAttributes, ReactNode } from 'react';
import { Description, Dialog, DialogPanel, DialogTitle } from '@headlessui/react';
import { XMarkIcon } from '@heroicons/react/20/solid';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { Btn } from '../actions/Btn';
import { Title, type TitleLevel } from '../content/Title';
import { Overlay } from './Overlay';

export interface ModalProps {
  open?: boolean;
  onClose?: () => void;
  size?: 'sm' | 'md' | 'lg';
  className?: string;
  children?: ReactNode;
  [prop: string]: unknown;
}

/** A dialog over an overlay; Escape or a click outside calls `onClose`. */
export function Modal({ open = false, onClose, size = 'sm', className, children, ...rest }: ModalProps) {
  const prefix = usePrefix();
  return (
    <Overlay open={open} className={`${prefix}-modal__wrapper`}>
      <Dialog
        as="div"
        open={open}
        onClose={() => onClose?.()}
        className={cx(`${prefix}-modal`, className, `${prefix}-modal--${size}`)}
        {...rest}
      >
        <DialogPanel className={`${prefix}-modal__content`}>{children}</DialogPanel>
      </Dialog>
    </Overlay>
  );
}

export interface ModalHeaderProps extends Omit<HTMLAttributes<HTMLDivElement>, 'title'> {
  title?: ReactNode;
  titleLevel?: TitleLevel;
  description?: ReactNode;
  closeButtonLabel?: string;
  onClose?: () => void;
}

export function ModalHeader({
  title,
  titleLevel = 2,
  description,
  closeButtonLabel,
  onClose,
  className,
  children,
  ...rest
}: ModalHeaderProps) {
  const prefix = usePrefix();
  return (
    <div className={cx(`${prefix}-modal__header`, className)} {...rest}>
      <DialogTitle as={Title} level={titleLevel} className={`${prefix}-modal__title`}>
        {title}
      </DialogTitle>
      {description !== undefined && <Description className={`${prefix}-modal__description`}>{description}</Description>}
      {children}
      <Btn
        kind="ghost"
        size="lg"
        hasIconOnly
        className={`${prefix}-modal__btn`}
        icon={<XMarkIcon />}
        aria-label={closeButtonLabel}
        onClick={onClose}
      />
    </div>
  );
}

export function ModalBody({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  const prefix = usePrefix();
  return <div className={cx(`${prefix}-modal__body`, className)} {...rest} />;
}
