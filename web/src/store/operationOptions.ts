import type { ErrorCode } from '../shared/errorCode';

export interface NotificationText {
  title: string;
  subtitle?: string;
}

export interface RejectedNotification extends NotificationText {
  side?: boolean;
  disable?: boolean;
}

/** Per-call notification options that an asynchronous operation's argument may carry. */
export interface OperationOptions {
  notifications?: {
    pending?: NotificationText;
    fulfilled?: NotificationText;
    rejected?: Partial<Record<ErrorCode | string, RejectedNotification>>;
  };
}

/** The `options` of an operation's argument, when it has any. */
export function optionsOf(action: { meta?: { arg?: unknown } }): OperationOptions | undefined {
  const arg = action.meta?.arg;
  if (typeof arg !== 'object' || arg === null) return undefined;
  const options = (arg as { options?: unknown }).options;
  return typeof options === 'object' && options !== null ? (options as OperationOptions) : undefined;
}

/** The `errorCode` of a rejection payload, when it has one. */
export function errorCodeOf(payload: unknown): string | undefined {
  if (typeof payload !== 'object' || payload === null) return undefined;
  const code = (payload as { errorCode?: unknown }).errorCode;
  return typeof code === 'string' && code !== '' ? code : undefined;
}
