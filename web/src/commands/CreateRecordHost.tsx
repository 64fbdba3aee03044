import { lazy, Suspense } from 'react';
import { Spinner } from '../design-system';
import type { Command } from '../shared/records/assistantRecord';
import { useConnectorHost } from './useConnectorHost';

const GenericCreateRecord = lazy(() => import('./connectors/GenericCreateRecord'));

/** The record form of the command's connector, loaded on first use; nothing without an activated connector. */
export function CreateRecordHost({ command }: { command: Command }) {
  const host = useConnectorHost(command);
  if (!host) return null;
  return (
    <Suspense fallback={<Spinner size="sm" />}>
      <GenericCreateRecord {...host} defaultValues={command.defaultValues} texts={command.texts} />
    </Suspense>
  );
}
