import { lazy, type ComponentType, type LazyExoticComponent } from 'react';
import type { SidePanel } from '../app/store/mainSlice';

export interface SidePanelProps {
  conversationId?: string;
}

export type SidePanelType = NonNullable<SidePanel['type']>;

/**
 * The panels the side panel can show, each loaded on first use. A type without a panel here
 * shows the empty placeholder.
 */
export type SidePanelTable = Partial<Record<SidePanelType, LazyExoticComponent<ComponentType<SidePanelProps>>>>;

export const SIDE_PANELS: SidePanelTable = {
  commands: lazy(() => import('../commands/CommandsPanel').then((m) => ({ default: m.CommandsPanel }))),
  documents: lazy(() => import('../documents/DocumentsPanel')),
};
