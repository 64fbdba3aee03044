import { lazy, type ComponentType } from 'react';
import type { SidePanel, SidePanelProps } from '../../store/mainSlice';
import { CommandsPanel } from './CommandsPanel';

export type { SidePanelProps };

export type SidePanelType = NonNullable<SidePanel['type']>;

/**
 * The panels the side panel can show: the commands panel comes with the chat screens' script, so
 * a command opens without a fetch; the documents panel is loaded on first use. A type without a
 * panel here shows the empty placeholder.
 */
export type SidePanelTable = Partial<Record<SidePanelType, ComponentType<SidePanelProps>>>;

export const SIDE_PANELS: SidePanelTable = {
  commands: CommandsPanel,
  documents: lazy(() => import('../../documents/DocumentsPanel')),
};
