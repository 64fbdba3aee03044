/** The URL-decoded value of the first cookie named `name`; nothing when absent or not decodable. */
export function getCookie(name: string, cookieText: string = document.cookie): string | undefined {
  for (const piece of cookieText.split(';')) {
    const parts = piece.split('=');
    if (parts[0].trim() !== name) continue;
    try {
      return parts[1] === undefined ? undefined : decodeURIComponent(parts[1]);
    } catch {
      return undefined;
    }
  }
  return undefined;
}

/** The organization cookie: the slug URL-encoded, for the whole configured domain. */
export function setOrganizationCookie(name: string, value: string, domain: string | undefined): void {
  document.cookie = `${name}=${encodeURIComponent(value)}; path=/; domain=${domain ?? ''}; secure; sameSite=None;`;
}
