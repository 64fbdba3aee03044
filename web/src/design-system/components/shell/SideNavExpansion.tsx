import { createContext, useCallback, useContext, useMemo, useState, type ReactNode } from 'react';

export interface SideNavExpansion {
  isSideNavExpanded: boolean;
  onClickSideNavExpand: () => void;
  closeSideNav: () => void;
}

export const SideNavExpansionContext = createContext<SideNavExpansion>({
  isSideNavExpanded: false,
  onClickSideNavExpand: () => {},
  closeSideNav: () => {},
});

export function useSideNavExpansion(): SideNavExpansion {
  return useContext(SideNavExpansionContext);
}

/** Holds whether the side navigation is expanded; it starts collapsed. */
export function SideNavExpansionProvider({ children }: { children?: ReactNode }) {
  const [isSideNavExpanded, setExpanded] = useState(false);
  const onClickSideNavExpand = useCallback(() => setExpanded((expanded) => !expanded), []);
  const closeSideNav = useCallback(() => setExpanded(false), []);
  const value = useMemo(
    () => ({ isSideNavExpanded, onClickSideNavExpand, closeSideNav }),
    [isSideNavExpanded, onClickSideNavExpand, closeSideNav],
  );
  return <SideNavExpansionContext.Provider value={value}>{children}</SideNavExpansionContext.Provider>;
}
