import type { HTMLAttributes } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { Overlay } from '../overlays/Overlay';

export interface SpinnerProps extends Omit<HTMLAttributes<HTMLDivElement>, 'title'> {
  size?: 'sm' | 'md';
  withOverlay?: boolean;
  title?: string;
}

export function Spinner({ size = 'md', withOverlay = false, title, className, ...rest }: SpinnerProps) {
  const prefix = usePrefix();
  const b = `${prefix}-spinner`;
  const content = (
    <>
      <svg className={`${b}__icon`} viewBox="0 0 24 24" fill="none" aria-hidden="true">
        <circle className={`${b}__icon-circle`} cx="12" cy="12" r="10" stroke="currentColor" strokeWidth="4" />
        <path className={`${b}__icon-path`} fill="currentColor" d="M4 12a8 8 0 0 1 8-8V0C5.373 0 0 5.373 0 12h4z" />
      </svg>
      {title !== undefined && <span className={`${prefix}-visually-hidden`}>{title}</span>}
    </>
  );
  const classes = cx(b, className, `${b}--${size}`, { [`${b}--overlay`]: withOverlay });
  if (withOverlay) {
    return (
      <Overlay open className={classes} role="status" {...rest}>
        {content}
      </Overlay>
    );
  }
  return (
    <div className={classes} role="status" {...rest}>
      {content}
    </div>
  );
}
