// Which images platform text may load: only those of the platform's own hosts (the assistant API
// and the files host, where the chat images live). Any other image would be fetched with no
// click, telling its server what the text put in its address.

import { appConfig, type AppConfig } from '../../config';

function originOf(address: string | undefined): string | null {
  if (!address) return null;
  try {
    return new URL(address).origin;
  } catch {
    return null;
  }
}

/** Whether `address` lies on one of the platform's own hosts of `config`. */
export function isPlatformImage(address: string | null | undefined, config: AppConfig = appConfig): boolean {
  const origin = originOf(address ?? undefined);
  if (origin === null || origin === 'null') return false;
  return [config.lumentrixApiHost, config.lumentrixFilesHost].some((host) => originOf(host) === origin);
}
