// Which outside addresses may become a link or a frame/image source. Only absolute addresses
// with these schemes pass; anything else (javascript:, data:, relative text) is dropped.

const LINK_SCHEMES = ['http:', 'https:', 'mailto:', 'tel:'];
const FRAME_SCHEMES = ['http:', 'https:'];

function withScheme(value: unknown, schemes: readonly string[]): string | null {
  if (typeof value !== 'string') return null;
  let url: URL;
  try {
    url = new URL(value);
  } catch {
    return null;
  }
  return schemes.includes(url.protocol) ? value.trim() : null;
}

/** The address when it may be a link's `href` (http, https, mailto, tel), else null. */
export function safeLinkAddress(value: unknown): string | null {
  return withScheme(value, LINK_SCHEMES);
}

/** The address when it may be a frame's or an image's `src` (http, https), else null. */
export function safeFrameAddress(value: unknown): string | null {
  return withScheme(value, FRAME_SCHEMES);
}
