import { createSlice, type PayloadAction } from '@reduxjs/toolkit';
import type { AppData } from '../config/api/desktopHeaders';
import type { ChannelType } from '../app/enums';
import type { Organization } from './organization';

// The channel part of the user context and what the sign-in reads of it; the organization,
// device data and theme join it later.
export interface UserContextState {
  channelType: ChannelType | null;
  desktopInfos: AppData | null;
  /** The organization named by the address; its alias goes with the sign-in. */
  appOrganization: Organization;
  /** The route table shows the login card instead of the screens. */
  displayLoginCard: boolean;
}

const initialState: UserContextState = { channelType: null, desktopInfos: null, appOrganization: {}, displayLoginCard: false };

export const userContextSlice = createSlice({
  name: 'userContext',
  initialState,
  reducers: {
    setChannel: (state, action: PayloadAction<ChannelType>) => {
      state.channelType = action.payload;
    },
    setDisplayLoginCard: (state, action: PayloadAction<boolean>) => {
      state.displayLoginCard = action.payload;
    },
  },
});

export const { setChannel, setDisplayLoginCard } = userContextSlice.actions;
