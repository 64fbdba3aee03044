import type { FilesServices } from '../store/appServices';
import type { HeaderCheck } from './displayModes';

export function headerCheckOf(services: FilesServices): HeaderCheck {
  const fetch = services.fetch?.() ?? ((...args: Parameters<typeof globalThis.fetch>) => globalThis.fetch(...args));
  return { fetch, filesHost: services.filesHost?.() };
}
