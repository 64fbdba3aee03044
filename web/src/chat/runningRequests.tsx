import { createContext, useContext, useEffect, useRef, useState, type ReactNode } from 'react';
import { useAppSelector } from '../store/hooks';

/** Running questions by request id: what Stop aborts. */
export type RunningRequests = Map<string, { abort(): void }>;

const RunningRequestsContext = createContext<RunningRequests | null>(null);

/**
 * Holds the table for the whole page, so that a request outlives the screen that sent it; a
 * sign-out aborts every running question, whose answer belongs to the user who left.
 */
export function RunningRequestsProvider({ children }: { children: ReactNode }) {
  const [table] = useState<RunningRequests>(() => new Map());
  const authenticated = useAppSelector((state) => state.auth.authenticated);
  useEffect(() => {
    if (authenticated) return;
    for (const handle of table.values()) handle.abort();
    table.clear();
  }, [authenticated, table]);
  return <RunningRequestsContext.Provider value={table}>{children}</RunningRequestsContext.Provider>;
}

/** The page's table, or one of the caller's own without a provider. */
export function useRunningRequests(): RunningRequests {
  const shared = useContext(RunningRequestsContext);
  const own = useRef<RunningRequests | null>(null);
  if (shared) return shared;
  own.current ??= new Map();
  return own.current;
}
