import { createSlice, type PayloadAction } from '@reduxjs/toolkit';
import { postToHost } from '../shared/embedding';

/** What the side panel hands the panel it shows. */
export interface SidePanelProps {
  conversationId?: string;
}

export interface SidePanel {
  type: 'commands' | 'documents' | null;
  opened: boolean;
}

export const mainSlice = createSlice({
  name: 'main',
  initialState: { sidePanel: { type: null, opened: false } as SidePanel },
  reducers: {
    setSidePanel: (state, action: PayloadAction<SidePanel>) => {
      state.sidePanel = action.payload;
    },
  },
});

/** Replaces the side panel and tells the embedding page, when there is one, on every call. */
export const setSidePanel =
  (value: SidePanel, post: typeof postToHost = postToHost) =>
  (dispatch: (action: PayloadAction<SidePanel>) => unknown) => {
    dispatch(mainSlice.actions.setSidePanel(value));
    post('OPEN_FULL_SCREEN');
  };
