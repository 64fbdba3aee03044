// Which page origins may call the simulator: any plain-http loopback page (the web build
// served by the tests or by Vite) and the desktop program's own page origin.
const DESKTOP_ORIGIN = 'velto://localhost';

function isLoopbackHost(hostname) {
  return hostname === 'localhost' || hostname === '[::1]' || /^127(\.\d{1,3}){3}$/.test(hostname);
}

export function isAllowedOrigin(origin) {
  if (origin === DESKTOP_ORIGIN) return true;
  const url = URL.parse(origin);
  if (!url || url.origin !== origin) return false;
  return url.protocol === 'http:' && isLoopbackHost(url.hostname);
}

// A page address (redirect or post-logout address) on an allowed origin.
export function isAllowedPageAddress(address) {
  const url = URL.parse(address);
  if (!url || url.hash || url.username || url.password) return false;
  const origin = url.protocol === 'velto:' ? `velto://${url.host}` : url.origin;
  return isAllowedOrigin(origin);
}
