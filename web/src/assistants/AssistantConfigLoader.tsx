import type { ReactNode } from 'react';

/** Loads the organization's assistants before showing its children (the loading joins later). */
export function AssistantConfigLoader({ children }: { children: ReactNode }) {
  return children;
}
