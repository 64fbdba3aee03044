import { createSlice, isAnyOf, type PayloadAction } from '@reduxjs/toolkit';
import { isSignOut } from '../store/authActions';
import { detectChannel } from '../shared/channel';
import type { ChannelType } from '../shared/channelType';
import type { AppData } from '../http/desktopHeaders';
import type { Organization } from '../shared/records/organization';
import { applyTheme, resetTheme } from './theme';
import {
  getOrganization,
  getOrganizationChatConfigTheme,
  getOrganizationConfig,
  getPublicConfig,
  getVeltoInfos,
  type ThemeResult,
} from './userContextOperations';

const DEFAULT_MAX_DOCUMENT_SIZE = 10_000_000;
const BYTES_PER_MEGABYTE = 1_000_000;

// The channel, the device facts, the organization that is current and its configuration.
export interface UserContextState {
  channelType: ChannelType | null;
  desktopInfos: AppData | null;
  /** On a single-assistant address, whether the assistant is public; false elsewhere; null until known. */
  isPublic: boolean | null;
  organization: Organization;
  featureFlags: unknown;
  /** The organization named by the address; its alias goes with the sign-in. */
  appOrganization: Organization;
  /** One of the context requests is under way (one flag for all of them). */
  loading: boolean;
  /** A context request failed, or the address named an organization the user lacks. */
  error: boolean;
  /** The route table shows the login card instead of the screens. */
  displayLoginCard: boolean;
  maxDocumentSize: number;
  /** Null while nobody is signed in. */
  selectedOrganization: Organization | null;
  currentTheme: ThemeResult | null;
}

const initialUserContextState: UserContextState = {
  channelType: null,
  desktopInfos: null,
  isPublic: null,
  organization: {},
  featureFlags: {},
  appOrganization: {},
  loading: false,
  error: false,
  displayLoginCard: false,
  maxDocumentSize: DEFAULT_MAX_DOCUMENT_SIZE,
  selectedOrganization: {},
  currentTheme: null,
};

const isRecord = (value: unknown): value is Record<string, unknown> =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

const contextRequests = [getVeltoInfos, getPublicConfig, getOrganization, getOrganizationConfig] as const;

export const userContextSlice = createSlice({
  name: 'userContext',
  initialState: initialUserContextState,
  reducers: {
    setChannel: {
      reducer: (state, action: PayloadAction<ChannelType>) => {
        state.channelType = action.payload;
      },
      prepare: (channel?: ChannelType) => ({ payload: channel ?? detectChannel() }),
    },
    setSelectedOrganization: (state, action: PayloadAction<Organization>) => {
      state.selectedOrganization = action.payload;
    },
    removeOrganization: (state) => {
      state.selectedOrganization = null;
    },
    setOrganization: (state, action: PayloadAction<Organization | undefined>) => {
      if (action.payload) state.organization = action.payload;
      else {
        state.organization = {};
        state.error = true;
      }
    },
    setIsPublicFalse: (state) => {
      state.isPublic = false;
    },
    setDisplayLoginCard: (state, action: PayloadAction<boolean>) => {
      state.displayLoginCard = action.payload;
    },
  },
  extraReducers: (builder) => {
    builder
      .addCase(getVeltoInfos.fulfilled, (state, action) => {
        state.desktopInfos = action.payload;
      })
      .addCase(getVeltoInfos.rejected, (state) => {
        state.desktopInfos = null;
      })
      .addCase(getPublicConfig.fulfilled, (state, action) => {
        // Anything but a plain true or false answer counts as not public.
        state.isPublic = action.payload === true;
      })
      .addCase(getOrganization.fulfilled, (state, action) => {
        if (isRecord(action.payload) && typeof action.payload.id === 'string' && action.payload.id !== '') {
          state.appOrganization = action.payload as Organization;
        } else state.error = true;
      })
      .addCase(getOrganizationConfig.fulfilled, (state, action) => {
        if (!isRecord(action.payload)) return;
        state.featureFlags = action.payload.feature_flags;
        const size = action.payload.max_document_size;
        if (typeof size === 'number' && Number.isFinite(size) && size > 0)
          state.maxDocumentSize = size * BYTES_PER_MEGABYTE;
      })
      .addCase(getOrganizationChatConfigTheme.fulfilled, (state, action) => {
        state.currentTheme = action.payload;
        applyTheme(action.payload.theme);
      })
      .addCase(getOrganizationChatConfigTheme.rejected, () => {
        resetTheme();
      })
      // The signed-out user's organization and its configuration go; the device, the channel and
      // the organization of the address stay.
      .addMatcher(isSignOut, (state) => {
        state.organization = {};
        state.featureFlags = {};
        state.maxDocumentSize = DEFAULT_MAX_DOCUMENT_SIZE;
      })
      .addMatcher(isAnyOf(getPublicConfig.rejected, getOrganization.rejected), (state) => {
        state.error = true;
      })
      .addMatcher(isAnyOf(...contextRequests.map((operation) => operation.pending)), (state) => {
        state.loading = true;
      })
      .addMatcher(
        isAnyOf(
          ...contextRequests.map((operation) => operation.fulfilled),
          ...contextRequests.map((operation) => operation.rejected),
        ),
        (state) => {
          state.loading = false;
        },
      );
  },
});

export const {
  setChannel,
  setSelectedOrganization,
  removeOrganization,
  setOrganization,
  setIsPublicFalse,
  setDisplayLoginCard,
} = userContextSlice.actions;
