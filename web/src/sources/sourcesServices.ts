import type { FilesServices } from '../store/appServices';
import type { HeaderCheck } from './displayModes';

export function headerCheckOf(services: FilesServices): HeaderCheck {
  return { fetch: services.fetch(), filesHost: services.filesHost() };
}
