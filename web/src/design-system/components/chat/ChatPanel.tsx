import type { HTMLAttributes, ReactNode } from 'react';
import { XMarkIcon } from '@heroicons/react/20/solid';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { Btn } from '../actions/Btn';
import { Title, type TitleLevel } from '../content/Title';

export function ChatPanel({ className, ...rest }: HTMLAttributes<HTMLElement>) {
  const prefix = usePrefix();
  return <aside className={cx(`${prefix}-chat-panel`, className)} {...rest} />;
}

export interface ChatPanelHeaderProps extends Omit<HTMLAttributes<HTMLDivElement>, 'title'> {
  title?: ReactNode;
  titleLevel?: TitleLevel;
  closeButtonLabel?: string;
  onClose?: () => void;
}

export function ChatPanelHeader({
  title,
  titleLevel = 2,
  closeButtonLabel,
  onClose,
  className,
  children,
  ...rest
}: ChatPanelHeaderProps) {
  const prefix = usePrefix();
  const b = `${prefix}-chat-panel__header`;
  return (
    <div className={cx(b, className)} {...rest}>
      <Title level={titleLevel} className={`${b}-title`}>
        {title}
      </Title>
      {children}
      <Btn
        kind="ghost"
        size="sm"
        hasIconOnly
        className={`${b}-btn`}
        icon={<XMarkIcon />}
        aria-label={closeButtonLabel}
        onClick={onClose}
      />
    </div>
  );
}

export function ChatPanelBody({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  const prefix = usePrefix();
  return <div className={cx(`${prefix}-chat-panel__body`, className)} {...rest} />;
}
