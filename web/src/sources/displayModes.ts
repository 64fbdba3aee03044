import { API_TIMEOUT_MS } from '../http/client';
import type { DisplayMode, FileHeaders } from './sourceRecords';

const PANEL_TYPES = ['text/plain', 'application/pdf', 'text/html', 'application/json', 'text/markdown'];
const CHECKED_SCHEMES = ['http:', 'https:'];
const LINK_SCHEMES = ['mailto:', 'tel:'];

/** Whether a server's answer allows showing the address in a frame; throws when it cannot be judged. */
export function canShowInPanel(headers: FileHeaders): boolean {
  if (headers.frameOptions === 'SAMEORIGIN' || headers.frameOptions === 'DENY') return false;
  if (typeof headers.contentType !== 'string') throw new Error('No content type');
  const contentType = headers.contentType;
  return PANEL_TYPES.some((type) => contentType.includes(type));
}

export interface HeaderCheck {
  fetch: typeof fetch;
  filesHost?: string;
  timeoutMs?: number;
}

/** Asks the files service for the headers of `url`: a plain request, failed after the time-out. */
async function checkHeaders(
  url: string,
  { fetch, filesHost, timeoutMs = API_TIMEOUT_MS }: HeaderCheck,
): Promise<FileHeaders> {
  if (!filesHost) throw new Error('No files service');
  const controller = new AbortController();
  let timer: ReturnType<typeof setTimeout> | undefined;
  const expired = new Promise<never>((_, reject) => {
    timer = setTimeout(() => {
      controller.abort();
      reject(new Error('Header check timed out'));
    }, timeoutMs);
  });
  try {
    const request = (async () => {
      const response = await fetch(`${filesHost}/v1/headers?url=${encodeURIComponent(url)}`, {
        signal: controller.signal,
      });
      if (!response.ok) throw new Error(`Header check answered ${response.status}`);
      const answer: unknown = await response.json();
      if (typeof answer !== 'object' || answer === null) throw new Error('Header check answered no record');
      return answer as FileHeaders;
    })();
    return await Promise.race([request, expired]);
  } finally {
    clearTimeout(timer);
  }
}

/** The display mode of one address: text for none or an unsafe one, a check for http and https. */
async function displayModeOf(url: string | undefined, check: HeaderCheck): Promise<DisplayMode> {
  if (url === undefined) return 'text';
  let protocol: string;
  try {
    protocol = new URL(url).protocol;
  } catch {
    return 'text';
  }
  if (LINK_SCHEMES.includes(protocol)) return 'link';
  if (!CHECKED_SCHEMES.includes(protocol)) return 'text';
  try {
    return canShowInPanel(await checkHeaders(url, check)) ? 'panel' : 'link';
  } catch {
    return 'link';
  }
}

/** The elements with their display modes; the checks run at the same time and keep their places. */
export function withDisplayModes<T extends { url?: string }>(
  elements: readonly T[],
  check: HeaderCheck,
): Promise<(T & { displayMode: DisplayMode })[]> {
  return Promise.all(
    elements.map(async (element) => ({ ...element, displayMode: await displayModeOf(element.url, check) })),
  );
}
