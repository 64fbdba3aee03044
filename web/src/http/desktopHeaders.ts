import { headerText } from './headerValues';

/** The answer of the native command `get_app_data`. */
export interface AppData {
  app_version?: string | null;
  os_name?: string | null;
  os_version?: string | null;
  os_type?: string | null;
  mac_address?: string | null;
  username?: string | null;
}

const desktopHeaderFields: [string, keyof AppData][] = [
  ['x-tovra-desktop-version', 'app_version'],
  ['x-tovra-desktop-os-name', 'os_name'],
  ['x-tovra-desktop-os-version', 'os_version'],
  ['x-tovra-desktop-os-type', 'os_type'],
  ['x-tovra-desktop-mac-address', 'mac_address'],
  ['x-tovra-desktop-username', 'username'],
];

/** A plain header record, or a header object with `set` (as axios gives a request hook). */
type HeaderTarget = Record<string, string> | { set(name: string, value: string): unknown };

/** Adds a desktop header for each non-empty text field of `appData`; nothing without it. */
export function addDesktopHeaders(appData: AppData | null | undefined, headers: HeaderTarget): void {
  if (typeof appData !== 'object' || appData === null) return;
  for (const [header, field] of desktopHeaderFields) {
    const value = appData[field];
    if (typeof value !== 'string' || value === '') continue;
    if (typeof headers.set === 'function') headers.set(header, headerText(value));
    else (headers as Record<string, string>)[header] = headerText(value);
  }
}
