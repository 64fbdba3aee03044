import mitt, { type Emitter } from 'mitt';

export type AppEvents = {
  focusInput: void;
};

export type AppEventBus = Emitter<AppEvents>;

export function createEventBus(): AppEventBus {
  return mitt<AppEvents>();
}

/** The application's event bus. */
export const appEvents: AppEventBus = createEventBus();
