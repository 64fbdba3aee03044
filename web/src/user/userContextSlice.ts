import { createAsyncThunk, createSlice, type PayloadAction } from '@reduxjs/toolkit';
import { nativeCommands } from '../app/nativeCommands';
import type { AppData } from '../config/api/desktopHeaders';
import type { ChannelType } from '../app/enums';
import type { Organization } from './organization';

// The channel, the device facts and what the sign-in reads of the user context; the
// organization and theme join it later.
export interface UserContextState {
  channelType: ChannelType | null;
  desktopInfos: AppData | null;
  /** The organization named by the address; its alias goes with the sign-in. */
  appOrganization: Organization;
  /** The route table shows the login card instead of the screens. */
  displayLoginCard: boolean;
  /** A context request (the device facts) is under way. */
  loading: boolean;
}

const initialState: UserContextState = {
  channelType: null,
  desktopInfos: null,
  appOrganization: {},
  displayLoginCard: false,
  loading: false,
};

/** The device facts of the desktop program (`get_app_data`), once per page load. */
export const getVeltoInfos = createAsyncThunk<AppData, void, { rejectValue: string }>(
  'userContext/getVeltoInfos',
  async (_, { rejectWithValue }) => {
    try {
      return await nativeCommands().getAppData();
    } catch {
      return rejectWithValue('Error when getting velto infos');
    }
  },
);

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
  extraReducers: (builder) => {
    builder
      .addCase(getVeltoInfos.pending, (state) => {
        state.loading = true;
      })
      .addCase(getVeltoInfos.fulfilled, (state, action) => {
        state.loading = false;
        state.desktopInfos = action.payload;
      })
      .addCase(getVeltoInfos.rejected, (state) => {
        state.loading = false;
        state.desktopInfos = null;
      });
  },
});

export const { setChannel, setDisplayLoginCard } = userContextSlice.actions;
