import { createContext, useContext, useEffect, useRef, type Dispatch } from 'react';

/** The gutters of a splitter in document order: the n-th sits between panel n and n + 1. */
export type GutterRegistry = HTMLElement[];

export type RegistryAction =
  { type: 'REGISTER_ELEMENT'; element: HTMLElement } | { type: 'UNREGISTER_ELEMENT'; id: string };

export function registryReducer(state: GutterRegistry, action: RegistryAction): GutterRegistry {
  switch (action.type) {
    case 'REGISTER_ELEMENT': {
      if (state.includes(action.element)) return state;
      return [...state, action.element].sort(inDocumentOrder);
    }
    case 'UNREGISTER_ELEMENT':
      return state.filter((element) => element.id !== action.id);
    default:
      return state;
  }
}

function inDocumentOrder(a: HTMLElement, b: HTMLElement): number {
  if (a === b) return 0;
  return a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING ? -1 : 1;
}

export const RegistryContext = createContext<Dispatch<RegistryAction>>(() => {});

/** Registers the element behind the returned ref for as long as it is mounted. */
export function useRegisteredElement<T extends HTMLElement>() {
  const dispatch = useContext(RegistryContext);
  const ref = useRef<T>(null);
  useEffect(() => {
    const element = ref.current;
    if (!element) return undefined;
    dispatch({ type: 'REGISTER_ELEMENT', element });
    return () => dispatch({ type: 'UNREGISTER_ELEMENT', id: element.id });
  }, [dispatch]);
  return ref;
}
