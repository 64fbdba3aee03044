// Shared pieces of the session browser tests: the simulator, the page served with an
// "/env.js" pointing at it, and readers of its request log.
import { simEnvScript } from '../../../sim/src/env.mjs';
import { join } from 'node:path';
import { after, before } from 'node:test';
import { startSim } from '../../../sim/src/server.mjs';
import { PROFILE_PATH, sentRequests } from '../../../sim/test/lib/requestLog.mjs';
import { launchBrowser, serveBuild } from '../lib/harness.mjs';
import { buildProbe } from '../lib/probe.mjs';

export { PROFILE_PATH };
export { waitFor } from '../../../sim/test/lib/waitFor.mjs';

export const TOKENS_KEY = 'local-tokens';

/** A simulator and the page set `dir` (default: the application build) served against it. */
export async function startSession({ dir, routes = {} } = {}) {
  const sim = await startSim();
  const server = await serveBuild({
    ...(dir ? { dir } : {}),
    routes: { '/env.js': { type: 'text/javascript', body: simEnvScript(sim.baseUrl) }, ...routes },
  });
  const endpoint = (name) => `/realms/tovra-local/protocol/openid-connect/${name}`;
  return {
    sim,
    origin: server.origin,
    endpoint,
    /** Logged requests of the simulator, optionally only those to `path` (and with `grant` as grant_type). */
    requests: (path, grant) => sentRequests(sim.log, { path, grant }),
    reset: () => {
      sim.log.clear();
      sim.switches.clear();
    },
    stop: async () => {
      await server.close();
      await sim.stop();
    },
  };
}

/** A session as `startSession` gives it, and a browser; `stop` closes both. */
export async function startBrowserSession(options) {
  const session = await startSession(options);
  let browser;
  try {
    browser = await launchBrowser();
  } catch (error) {
    await session.stop();
    throw error;
  }
  return {
    session,
    browser,
    stop: async () => {
      await browser.close();
      await session.stop();
    },
  };
}

/**
 * The hooks of a test file on one `startBrowserSession`: `use` is handed the session and the
 * browser once they are up, and both are closed after the file's tests.
 */
export function browserSessionHooks(use, options) {
  let stop;
  before(async () => {
    const started = await startBrowserSession(options);
    stop = started.stop;
    use(started);
  });
  after(() => stop?.());
}

/** The probe page of this folder built and served against a simulator, and a browser. */
export async function startProbeSession({ routes } = {}) {
  const probe = await buildProbe(import.meta.dirname);
  const started = await startBrowserSession({ dir: probe.dir, routes });
  return {
    ...started,
    stop: async () => {
      await started.stop();
      await probe.remove();
    },
  };
}

export function decodeJwt(token) {
  return JSON.parse(Buffer.from(token.split('.')[1], 'base64url').toString('utf8'));
}

/** Console lines of a page, as texts. */
export function collectConsole(page) {
  const lines = [];
  page.on('console', (message) => lines.push(message.text()));
  return lines;
}
