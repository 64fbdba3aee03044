import type { HeaderCheck } from './displayModes';

/** What the header check takes from the store's services, read when used. */
export interface FilesServices {
  /** The plain request (no bearer, no desktop or context headers). */
  fetch?: () => typeof fetch;
  filesHost?: () => string | undefined;
}

export function headerCheckOf(services: FilesServices): HeaderCheck {
  const fetch = services.fetch?.() ?? ((...args: Parameters<typeof globalThis.fetch>) => globalThis.fetch(...args));
  return { fetch, filesHost: services.filesHost?.() };
}
