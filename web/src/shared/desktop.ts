declare global {
  interface Window {
    isVelto?: unknown;
    __VELTO_INTERNALS__?: { invoke(cmd: string, args: Record<string, unknown>): Promise<unknown> };
  }
}

/** True when the window shell has marked the page as its own. */
export function readDesktopFlag(win: { isVelto?: unknown }): boolean {
  return Boolean(win.isVelto);
}

/** The desktop-mode flag, read once when the script loads. */
export const isDesktop: boolean = readDesktopFlag(window);
