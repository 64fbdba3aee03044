import type { ReactNode } from 'react';
import { Spinner, Stack } from '../design-system';

/** A small spinner beside a text. */
export function LoadingLine({ children }: { children?: ReactNode }) {
  return (
    <Stack orientation="horizontal" gap={4} className="tvq-align-center">
      <Spinner size="sm" />
      {children}
    </Stack>
  );
}
