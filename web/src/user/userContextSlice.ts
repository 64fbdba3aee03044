import { createSlice, type PayloadAction } from '@reduxjs/toolkit';
import type { AppData } from '../config/api/desktopHeaders';
import type { ChannelType } from '../app/enums';

// The channel part of the user context; the organization, device data and theme join it later.
export interface UserContextState {
  channelType: ChannelType | null;
  desktopInfos: AppData | null;
}

const initialState: UserContextState = { channelType: null, desktopInfos: null };

export const userContextSlice = createSlice({
  name: 'userContext',
  initialState,
  reducers: {
    setChannel: (state, action: PayloadAction<ChannelType>) => {
      state.channelType = action.payload;
    },
  },
});

export const { setChannel } = userContextSlice.actions;
