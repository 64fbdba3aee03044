import { createAppStore } from './createAppStore';

/** The application's one store, created when the script loads. */
export const store = createAppStore();
