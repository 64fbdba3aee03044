import type { HTMLAttributes } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { TextFieldSkeleton } from '../forms/TextFieldSkeleton';

export function ChatPage({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  const prefix = usePrefix();
  return <div className={cx(`${prefix}-chat-page`, className)} {...rest} />;
}

export function ChatPageSkeleton({ className }: { className?: string }) {
  const prefix = usePrefix();
  return (
    <ChatPage className={cx(`${prefix}-chat-page__skeleton`, className)}>
      <div className={`${prefix}-chat-header__skeleton`} />
      <ChatContent>
        <ChatMessages>
          <div className={`${prefix}-chat-message__skeleton`} />
        </ChatMessages>
        <ChatFooterBlock>
          <TextFieldSkeleton size="lg" hideLabel />
        </ChatFooterBlock>
      </ChatContent>
    </ChatPage>
  );
}

export function ChatContent({ className, children, ...rest }: HTMLAttributes<HTMLDivElement>) {
  const prefix = usePrefix();
  return (
    <div className={cx(`${prefix}-chat-content`, className)} {...rest}>
      <div className={`${prefix}-chat-content__col`}>{children}</div>
    </div>
  );
}

/** The message list, followed by the element that takes up the remaining height. */
export function ChatMessages({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  const prefix = usePrefix();
  return (
    <>
      <div className={cx(`${prefix}-chat-messages`, className)} {...rest} />
      <div className={`${prefix}-chat-content__grow`} />
    </>
  );
}

/** The design-system block `chat-footer`: the area under the messages. */
export function ChatFooterBlock({ className, ...rest }: HTMLAttributes<HTMLElement>) {
  const prefix = usePrefix();
  return <footer className={cx(`${prefix}-chat-footer`, className)} {...rest} />;
}
