import { isAxiosError } from 'axios';

/** A failed call that got an answer. */
export interface ApiStatusError {
  statusCode: number;
  details: unknown;
}

/** A call that was sent and got no answer (time-out, network failure, refused connection). */
export interface ApiTimeoutError {
  statusCode: 408;
  error: 'Request timeout';
}

export type ApiError = ApiStatusError | ApiTimeoutError;

/** One of the three rejection shapes of the API clients. */
export function toApiError(error: unknown): ApiError | unknown {
  if (isAxiosError(error)) {
    if (error.response) return { statusCode: error.response.status, details: error.response.data };
    if (error.request) return { statusCode: 408, error: 'Request timeout' };
  }
  return error;
}
