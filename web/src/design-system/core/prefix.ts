import { createContext, useContext } from 'react';

/** The design system's own class prefix. No provider is offered, so it is always "tvq". */
const PrefixContext = createContext('tvq');

export function usePrefix(): string {
  return useContext(PrefixContext);
}
