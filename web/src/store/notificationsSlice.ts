import {
  createEntityAdapter,
  createSlice,
  isFulfilled,
  isPending,
  isRejected,
  type PayloadAction,
} from '@reduxjs/toolkit';
import { errorCodeOf, optionsOf, type NotificationText, type RejectedNotification } from './operationOptions';

export type NotificationType = 'info' | 'success' | 'error';

export interface AppNotification {
  id: number;
  type: NotificationType;
  title: string;
  subtitle?: string;
}

export interface SideNotification extends RejectedNotification {
  type: 'error';
}

export interface NewNotification extends NotificationText {
  type: NotificationType;
}

const adapter = createEntityAdapter<AppNotification>({ sortComparer: (a, b) => b.id - a.id });

const initialState = adapter.getInitialState({
  sideNotifications: {} as Record<string, SideNotification>,
  /** The last id given, so ids stay unique and never go down. */
  lastId: 0,
});

type State = typeof initialState;

function add(state: State, notification: NotificationText, type: NotificationType, now: number): void {
  const id = Math.max(now, state.lastId + 1);
  state.lastId = id;
  adapter.addOne(state, { id, type, title: notification.title, subtitle: notification.subtitle });
}

export const notificationsSlice = createSlice({
  name: 'notifications',
  initialState,
  reducers: {
    cleanNotification: (state, action: PayloadAction<number>) => {
      adapter.removeOne(state, action.payload);
    },
    cleanNotifications: (state) => {
      adapter.removeAll(state);
      state.sideNotifications = {};
    },
    addNotifications: {
      reducer: (state, action: PayloadAction<NewNotification[], string, { now: number }>) => {
        for (const notification of action.payload) add(state, notification, notification.type, action.meta.now);
      },
      prepare: (list: NewNotification[]) => ({ payload: list, meta: { now: Date.now() } }),
    },
  },
  extraReducers: (builder) => {
    builder
      .addMatcher(isPending(), (state, action) => {
        const pending = optionsOf(action)?.notifications?.pending;
        if (pending) add(state, pending, 'info', Date.now());
      })
      .addMatcher(isFulfilled(), (state, action) => {
        const fulfilled = optionsOf(action)?.notifications?.fulfilled;
        if (fulfilled) add(state, fulfilled, 'success', Date.now());
      })
      .addMatcher(isRejected(), (state, action) => {
        const code = errorCodeOf(action.payload);
        const entry = code ? optionsOf(action)?.notifications?.rejected?.[code] : undefined;
        if (!code || !entry || entry.disable) return;
        if (entry.side) state.sideNotifications[code] = { ...entry, type: 'error' };
        else add(state, entry, 'error', Date.now());
      });
  },
});

export const { cleanNotification, cleanNotifications, addNotifications } = notificationsSlice.actions;

export const notificationSelectors = adapter.getSelectors();
