import { lazy, Suspense } from 'react';
import { Spinner } from '../design-system';
import type { Command } from '../shared/records/assistantRecord';
import { useConnectorHost } from './useConnectorHost';

const GenericGetRecords = lazy(() => import('./connectors/GenericGetRecords'));

/** The user's records of the command's connector, loaded on first use; nothing without an activated connector. */
export function GetRecordsHost({ command }: { command: Command }) {
  const host = useConnectorHost(command);
  if (!host) return null;
  return (
    <Suspense fallback={<Spinner size="sm" />}>
      <GenericGetRecords {...host} />
    </Suspense>
  );
}
