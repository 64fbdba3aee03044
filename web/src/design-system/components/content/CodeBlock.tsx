import type { HTMLAttributes } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';

export interface CodeBlockProps extends HTMLAttributes<HTMLElement> {
  multiline?: boolean;
}

export function CodeBlock({ multiline, className, children, ...rest }: CodeBlockProps) {
  const prefix = usePrefix();
  const b = `${prefix}-code-block`;
  if (multiline) {
    return (
      <pre className={cx(b, `${b}--multiline`, className)} {...rest}>
        <code>{children}</code>
      </pre>
    );
  }
  return (
    <code className={cx(b, className)} {...rest}>
      {children}
    </code>
  );
}
