import type { HTMLAttributes, ReactNode } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';

export function ChatMessage({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  const prefix = usePrefix();
  return <div className={cx(`${prefix}-chat-message`, className)} {...rest} />;
}

export interface ChatMessageContentProps extends HTMLAttributes<HTMLDivElement> {
  kind: 'bot' | 'human';
  assistiveText?: ReactNode;
}

/** A message's body, announced with its author first. */
export function ChatMessageContent({ kind, assistiveText, className, children, ...rest }: ChatMessageContentProps) {
  const prefix = usePrefix();
  const b = `${prefix}-chat-message__content`;
  return (
    <div className={cx(b, className, `${b}--${kind}`)} {...rest}>
      <span className={`${prefix}-visually-hidden`}>{assistiveText}</span>
      {children}
    </div>
  );
}

export interface ChatMessageAvatarProps extends HTMLAttributes<HTMLDivElement> {
  avatarUrl?: string;
  avatarAlt?: string;
  customElement?: ReactNode;
}

export function ChatMessageAvatar({ avatarUrl, avatarAlt, customElement, className, ...rest }: ChatMessageAvatarProps) {
  const prefix = usePrefix();
  const b = `${prefix}-chat-message__avatar`;
  return (
    <div className={cx(b, className)} {...rest}>
      {customElement ?? <img className={`${b}__image`} src={avatarUrl} alt={avatarAlt} />}
    </div>
  );
}

export function ChatMessageText({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  const prefix = usePrefix();
  return <div className={cx(`${prefix}-chat-message__text`, className)} {...rest} />;
}

export function ChatMessageActions({ className, ...rest }: HTMLAttributes<HTMLElement>) {
  const prefix = usePrefix();
  return <section className={cx(`${prefix}-chat-message__actions`, className)} {...rest} />;
}

export function ChatMessageMenu({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  const prefix = usePrefix();
  return <div className={cx(`${prefix}-chat-message__menu`, className)} {...rest} />;
}
