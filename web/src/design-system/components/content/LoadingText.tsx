import type { ReactNode } from 'react';
import { usePrefix } from '../../core/prefix';
import { Stack } from '../layout/Stack';
import { Spinner } from './Spinner';

export function LoadingText({ loadingText, className }: { loadingText?: ReactNode; className?: string }) {
  const prefix = usePrefix();
  return (
    <Stack orientation="horizontal" gap={4} className={[`${prefix}-align-center`, className].filter(Boolean).join(' ')}>
      <Spinner size="sm" />
      <span>{loadingText}</span>
    </Stack>
  );
}
