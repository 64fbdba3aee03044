import cx from 'classnames';
import { usePrefix } from '../../core/prefix';

export interface TextFieldSkeletonProps {
  size?: 'sm' | 'md' | 'lg';
  hideLabel?: boolean;
  className?: string;
}

export function TextFieldSkeleton({ size = 'md', hideLabel, className }: TextFieldSkeletonProps) {
  const prefix = usePrefix();
  return (
    <div className={cx(`${prefix}-text-input__skeleton__wrapper`, className)}>
      {!hideLabel && <div className={`${prefix}-label__skeleton`} />}
      <div className={cx(`${prefix}-text-input__skeleton`, `${prefix}-text-input__skeleton--${size}`)} />
    </div>
  );
}
