import { Suspense, useEffect, useRef } from 'react';
import { useLocation } from 'react-router-dom';
import { useStore } from 'react-redux';
import { useAppDispatch, useAppSelector } from '../app/store/hooks';
import { setSidePanel } from '../app/store/mainSlice';
import type { RootState } from '../app/store/reducers';
import { SIDE_PANELS, type SidePanelTable } from './sidePanels';

const CLOSED = { type: null, opened: false } as const;

/** How many hosts of one layout are mounted; a host that moves within the layout is not gone. */
export interface SidePanelHostPresence {
  current: number;
}

export interface SidePanelHostProps {
  conversationId?: string;
  panels?: SidePanelTable;
  presence?: SidePanelHostPresence;
}

/**
 * Shows the panel the side panel's type names. The side panel closes when the page path changes
 * while the host is shown, and when the host goes away.
 */
export function SidePanelHost({ conversationId, panels = SIDE_PANELS, presence }: SidePanelHostProps) {
  const dispatch = useAppDispatch();
  const store = useStore<RootState>();
  const { pathname } = useLocation();
  const type = useAppSelector((state) => state.main.sidePanel.type);
  const shownPath = useRef(pathname);
  const ownPresence = useRef(0);
  const mounted = presence ?? ownPresence;

  const close = () => {
    const { sidePanel } = store.getState().main;
    if (sidePanel.opened || sidePanel.type !== null) dispatch(setSidePanel(CLOSED));
  };

  useEffect(() => {
    if (pathname === shownPath.current) return;
    shownPath.current = pathname;
    close();
    // eslint-disable-next-line react-hooks/exhaustive-deps -- runs on a change of path only
  }, [pathname]);

  useEffect(() => {
    mounted.current += 1;
    return () => {
      mounted.current -= 1;
      // A host mounted again in the same task (moved within the layout, or the development
      // double effects) keeps the panel open.
      queueMicrotask(() => {
        if (mounted.current === 0) close();
      });
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- runs at mount and unmount only
  }, []);

  const Panel = type === null ? undefined : panels[type];
  if (!Panel) return null;
  return (
    <Suspense fallback={null}>
      <Panel conversationId={conversationId} />
    </Suspense>
  );
}
