import type { HTMLAttributes, ReactNode, Ref } from 'react';
import {
  CheckCircleIcon,
  ExclamationCircleIcon,
  InformationCircleIcon,
  NoSymbolIcon,
  XMarkIcon,
} from '@heroicons/react/20/solid';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { Btn } from '../actions/Btn';

export type NotificationKind = 'error' | 'warning' | 'info' | 'success';

const ICONS = {
  error: NoSymbolIcon,
  warning: ExclamationCircleIcon,
  info: InformationCircleIcon,
  success: CheckCircleIcon,
} as const;

export interface NotificationProps extends Omit<HTMLAttributes<HTMLDivElement>, 'title'> {
  kind: NotificationKind;
  title?: ReactNode;
  subtitle?: ReactNode;
  toast?: boolean;
  hideCloseButton?: boolean;
  closeButtonLabel?: string;
  onClose?: () => void;
  ref?: Ref<HTMLDivElement>;
}

export function Notification({
  kind,
  title,
  subtitle,
  toast,
  hideCloseButton,
  closeButtonLabel,
  onClose,
  className,
  children,
  ...rest
}: NotificationProps) {
  const prefix = usePrefix();
  const b = `${prefix}-notification`;
  const Icon = ICONS[kind];
  return (
    <div className={cx(b, className, `${b}--${kind}`, toast ? `${b}--toast` : `${b}--inline`)} role="status" {...rest}>
      {Icon && <Icon className={`${b}__icon`} />}
      <div className={`${b}__text`}>
        <div className={`${b}__title`}>{title}</div>
        <div className={`${b}__subtitle`}>{subtitle}</div>
        {children}
      </div>
      {!hideCloseButton && (
        <Btn
          kind="ghost"
          size="md"
          hasIconOnly
          className={`${b}__btn`}
          icon={<XMarkIcon />}
          aria-label={closeButtonLabel}
          onClick={onClose}
        />
      )}
    </div>
  );
}
