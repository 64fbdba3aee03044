import { useRef, type HTMLAttributes, type ReactNode, type Ref } from 'react';
import { XMarkIcon } from '@heroicons/react/20/solid';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { usePublishedSize } from '../../hooks/usePublishedSize';
import { Btn } from '../actions/Btn';
import { Title, type TitleLevel } from '../content/Title';

/**
 * The side panel. While it is shown it publishes its width on the root element, as
 * `--<prefix>-chat-panel-width`, so that what floats over the page can keep clear of it.
 */
export function ChatPanel({ className, ...rest }: HTMLAttributes<HTMLElement>) {
  const prefix = usePrefix();
  const panel = useRef<HTMLElement>(null);

  usePublishedSize(panel, `--${prefix}-chat-panel-width`, 'width');

  return <aside ref={panel} className={cx(`${prefix}-chat-panel`, className)} {...rest} />;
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

export function ChatPanelBody({ className, ...rest }: HTMLAttributes<HTMLDivElement> & { ref?: Ref<HTMLDivElement> }) {
  const prefix = usePrefix();
  return <div className={cx(`${prefix}-chat-panel__body`, className)} {...rest} />;
}
