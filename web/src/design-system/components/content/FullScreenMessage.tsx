import { useEffect, useRef, type HTMLAttributes, type ReactNode } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { Stack } from '../layout/Stack';
import { Spinner } from './Spinner';
import { Title } from './Title';

export interface FullScreenMessageProps extends Omit<HTMLAttributes<HTMLDivElement>, 'title'> {
  imageUrl?: string;
  imageAlt?: string;
  title?: ReactNode;
  subtitle?: ReactNode;
  text?: ReactNode;
  loading?: boolean;
  gradient?: boolean;
  /** An error page: the page's main landmark, its subtitle and text an alert that takes the focus. */
  alert?: boolean;
}

export function FullScreenMessage({
  imageUrl,
  imageAlt,
  title,
  subtitle,
  text,
  loading,
  gradient,
  alert,
  className,
  children,
  ...rest
}: FullScreenMessageProps) {
  const prefix = usePrefix();
  const b = `${prefix}-full-screen-message`;
  const message = useRef<HTMLDivElement>(null);
  useEffect(() => {
    if (alert) message.current?.focus();
  }, [alert]);
  const Root = alert ? 'main' : 'div';
  const body = (
    <>
      {subtitle !== undefined && (
        <Title level={2} gradient={!gradient} className={`${prefix}-text-2xl ${prefix}-mb-2`}>
          {subtitle}
        </Title>
      )}
      {text !== undefined && <p className={`${prefix}-mt-0 ${prefix}-text-lg`}>{text}</p>}
    </>
  );
  return (
    <Root className={cx(b, className, { [`${b}--gradient`]: gradient })} {...rest}>
      <Stack orientation="horizontal" gap={10} className={`${prefix}-align-center ${prefix}-mb-10`}>
        {imageUrl !== undefined && <img className={`${b}__img`} src={imageUrl} alt={imageAlt ?? ''} />}
        <Title level={1} className={`${b}__title`}>
          {title}
        </Title>
        {loading && <Spinner size="sm" className={`${b}__spinner`} />}
      </Stack>
      {alert ? (
        <div ref={message} role="alert" tabIndex={-1} className={`${b}__alert`}>
          {body}
        </div>
      ) : (
        body
      )}
      {children}
    </Root>
  );
}
