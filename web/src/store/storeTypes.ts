// The store's types, for the features; the store itself is built by the application root.
export type { AppDispatch, AppStore } from '../app/createAppStore';
export type { RootState } from '../app/reducers';
