import { Suspense, useContext, useEffect, useRef } from 'react';
import { NavigationType, UNSAFE_NavigationContext, useLocation, useNavigationType } from 'react-router-dom';
import { useStore } from 'react-redux';
import { ReturnFocus } from '../../design-system';
import { appEvents } from '../../shared/eventBus';
import { useAppDispatch, useAppSelector } from '../../store/hooks';
import { setSidePanel } from '../../store/mainSlice';
import type { RootState } from '../../store/storeTypes';
import { SIDE_PANELS, type SidePanelTable } from './sidePanels';

const CLOSED = { type: null, opened: false } as const;

// A panel whose opener is gone (a menu item, a chat hidden under the panel) gives the focus to the chat input.
const focusChatInput = () => appEvents.emit('focusInput');

/** The key of the router history's own location; its navigator is that history in the browser and memory routers. */
function routerKeyOf(navigator: unknown): string | undefined {
  const key = (navigator as { location?: { key?: unknown } }).location?.key;
  return typeof key === 'string' ? key : undefined;
}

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
 * while the host is shown (a conversation taking its server id is no change), and when the host
 * goes away.
 */
export function SidePanelHost({ conversationId, panels = SIDE_PANELS, presence }: SidePanelHostProps) {
  const dispatch = useAppDispatch();
  const store = useStore<RootState>();
  const { pathname, key } = useLocation();
  const navigationType = useNavigationType();
  const { navigator } = useContext(UNSAFE_NavigationContext);
  // While a navigation is still being drawn the router is ahead of this page, which is on its way
  // out: its panel waits for the next page instead of being mounted twice.
  const routerKey = routerKeyOf(navigator);
  const leaving = routerKey !== undefined && routerKey !== key;
  const drawn = useRef(false);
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
    // The application replaces its address only when the conversation shown moves to the id the
    // server gave it: the same page, so its panel stays.
    if (navigationType === NavigationType.Replace) return;
    close();
    // eslint-disable-next-line react-hooks/exhaustive-deps -- runs on a change of path only
  }, [pathname]);

  useEffect(() => {
    drawn.current = !leaving;
  });

  useEffect(() => {
    mounted.current += 1;
    return () => {
      mounted.current -= 1;
      // A host mounted again in the same task (moved within the layout, or the development
      // double effects) keeps the panel open, and so does one whose page was already left.
      queueMicrotask(() => {
        if (mounted.current === 0 && drawn.current) close();
      });
    };
    // eslint-disable-next-line react-hooks/exhaustive-deps -- runs at mount and unmount only
  }, []);

  const Panel = type === null ? undefined : panels[type];
  if (!Panel || leaving) return null;
  return (
    <Suspense fallback={null}>
      <ReturnFocus fallback={focusChatInput} />
      <Panel conversationId={conversationId} />
    </Suspense>
  );
}
