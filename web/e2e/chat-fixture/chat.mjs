// Shared pieces of the chat browser tests: the application against the simulator, signed in,
// on a chat page, and readers of the simulator's chat requests.
import { beforeEach } from 'node:test';
import { ASSISTANTS } from '../../../sim/src/assistantData.mjs';
import { OWN_ORGANIZATION } from '../../../sim/src/testData.mjs';
import { browserSessionHooks } from '../auth-fixture/session.mjs';

export const ORGANIZATION = OWN_ORGANIZATION;
export const appOf = (slug) => ASSISTANTS.find((app) => app.chatConfig.slug === slug).chatConfig;

/**
 * The hooks of a chat test file: one simulator with the application, one browser, a clean
 * request log and switches and the seeded conversations alone before each test (the questions
 * of a test add conversations, which push the seeded ones out of the list's first page). The
 * returned object holds them once started.
 */
export function chatSuite() {
  const suite = {};
  browserSessionHooks(({ session, browser }) => Object.assign(suite, { session, browser }));
  beforeEach(() => {
    suite.session.reset();
    suite.session.sim.services.chat.resetConversations();
  });
  return suite;
}

/** A new signed-in page on `path` (a chat page), once its input is there. */
export async function openChat(browser, session, path, { switches = {}, contextOptions = {} } = {}) {
  session.sim.switches.set(switches);
  const context = await browser.newContext({ locale: 'en-US', timezoneId: 'Europe/Paris', ...contextOptions });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${session.origin}${path}`);
  const input = page.getByRole('textbox', { name: 'Message' });
  await input.waitFor({ timeout: 20_000 });
  return { context, page, input, errors };
}

/** The chat requests the simulator received (the question posts), oldest first. */
export function chatRequests(session) {
  return session.sim.log.list().filter((r) => r.method === 'POST' && /\/apps\/[^/]+\/query-executions$/.test(r.path));
}

export const botTexts = (page) => page.locator('.tvq-chat-message__content--bot .tvq-chat-message__text');
export const humanTexts = (page) => page.locator('.tvq-chat-message__content--human .tvq-chat-message__text');
