import { createContext, useContext } from 'react';

/** Prefix of the application's own CSS classes. */
export const ClassPrefixContext = createContext('lmk');

export function useClassPrefix(): string {
  return useContext(ClassPrefixContext);
}
