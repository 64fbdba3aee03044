// Plain markup with the design system's class names, until its components are exported.
import cx from 'classnames';
import type { HTMLAttributes, ReactNode } from 'react';

export type NotificationKind = 'error' | 'warning' | 'info' | 'success';

export interface NotificationProps extends Omit<HTMLAttributes<HTMLDivElement>, 'title'> {
  kind: NotificationKind;
  title?: ReactNode;
  subtitle?: ReactNode;
  toast?: boolean;
  hideCloseButton?: boolean;
  closeButtonLabel?: string;
  onClose?: () => void;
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
  ...rest
}: NotificationProps) {
  const b = 'tvq-notification';
  return (
    <div className={cx(b, className, `${b}--${kind}`, toast ? `${b}--toast` : `${b}--inline`)} role="status" {...rest}>
      <div className={`${b}__text`}>
        <div className={`${b}__title`}>{title}</div>
        <div className={`${b}__subtitle`}>{subtitle}</div>
      </div>
      {!hideCloseButton && (
        <button
          type="button"
          className={cx('tvq-btn', 'tvq-btn--ghost', 'tvq-btn--md', 'tvq-btn--icon-only', `${b}__btn`)}
          aria-label={closeButtonLabel}
          onClick={onClose}
        >
          ×
        </button>
      )}
    </div>
  );
}

export interface FullScreenMessageProps {
  imageUrl?: string;
  imageAlt?: string;
  title?: ReactNode;
  subtitle?: ReactNode;
  text?: ReactNode;
}

export function FullScreenMessage({ imageUrl, imageAlt, title, subtitle, text }: FullScreenMessageProps) {
  const b = 'tvq-full-screen-message';
  return (
    <div className={b}>
      <div className="tvq-stack tvq-stack--horizontal tvq-align-center tvq-mb-10">
        {imageUrl !== undefined && <img className={`${b}__img`} src={imageUrl} alt={imageAlt ?? ''} />}
        <h1 className={cx('tvq-title', `${b}__title`)}>{title}</h1>
      </div>
      {subtitle !== undefined && <h2 className="tvq-title tvq-text-2xl tvq-mb-2 tvq-text-gradient">{subtitle}</h2>}
      {text !== undefined && <p className="tvq-mt-0 tvq-text-lg">{text}</p>}
    </div>
  );
}

export function Container({ children }: { children: ReactNode }) {
  return <div className="tvq-container">{children}</div>;
}

export function Row({ className, children }: { className?: string; children: ReactNode }) {
  return <div className={cx('tvq-row', className)}>{children}</div>;
}

export function Col({ children }: { children: ReactNode }) {
  return <div className="tvq-col">{children}</div>;
}

export function Spinner({ className }: { className?: string }) {
  return <div className={cx('tvq-spinner', 'tvq-spinner--md', className)} role="status" />;
}
