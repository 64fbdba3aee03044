// Waiting in tests for a state instead of a time.

/**
 * Calls `check` (it may be async) every 50 ms until it gives a truthy value, and gives that
 * value; throws once `timeout` ms are over, naming `what` (by default the check's source).
 */
export async function waitFor(check, { timeout = 30_000, what = String(check) } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}
