import { createSlice, type PayloadAction } from '@reduxjs/toolkit';

export interface IntegrationState {
  customParams: object | null;
}

export const integrationSlice = createSlice({
  name: 'integration',
  initialState: { customParams: null } as IntegrationState,
  reducers: {
    setCustomParams: (state, action: PayloadAction<object | null>) => {
      state.customParams = action.payload;
    },
  },
});

export const { setCustomParams } = integrationSlice.actions;
