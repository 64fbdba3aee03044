import { loadAppConfig, type AppConfig } from './appConfig';

declare global {
  interface Window {
    env?: unknown;
  }
}

export type { AppConfig } from './appConfig';

export const appConfig: AppConfig = Object.freeze(loadAppConfig(window));
