import type { AxiosInstance } from 'axios';

/** What the session operations take from the store: the API clients, read when used. */
export interface SessionServices {
  iamApi: () => AxiosInstance;
}
