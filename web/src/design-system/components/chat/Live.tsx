import type { HTMLAttributes, ReactNode, Ref } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';

export function TypingIndicator({ className, ...rest }: HTMLAttributes<HTMLDivElement>) {
  const prefix = usePrefix();
  return (
    <div className={cx(`${prefix}-typing-indicator`, className)} aria-live="polite" {...rest}>
      <span />
      <span />
      <span />
    </div>
  );
}

/** A visually hidden polite live region. */
export function LiveRegion({ children, ref }: { children?: ReactNode; ref?: Ref<HTMLDivElement> }) {
  const prefix = usePrefix();
  return (
    <div ref={ref} className={`${prefix}-visually-hidden`} aria-live="polite" aria-atomic="false">
      {children}
    </div>
  );
}
