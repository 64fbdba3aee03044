import type { ReactNode } from 'react';
import cx from 'classnames';
import { usePrefix } from '../../core/prefix';
import { Stack } from '../layout/Stack';
import { Spinner } from './Spinner';

export function LoadingText({ loadingText, className }: { loadingText?: ReactNode; className?: string }) {
  const prefix = usePrefix();
  return (
    <Stack orientation="horizontal" gap={4} className={cx(`${prefix}-align-center`, className)}>
      <Spinner size="sm" />
      <span>{loadingText}</span>
    </Stack>
  );
}
