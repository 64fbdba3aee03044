import assert from 'node:assert/strict';
import { test } from 'node:test';
import { ASSISTANTS, ORGANIZATION_APPS } from '../src/assistantData.mjs';
import { OWN_ORGANIZATION, TEST_USER } from '../src/testData.mjs';
import { PAGE_ORIGIN, signedInSuite } from './lib/flow.mjs';

const suite = signedInSuite();

const appIds = ORGANIZATION_APPS[OWN_ORGANIZATION.id].map(
  (slug) => ASSISTANTS.find((app) => app.chatConfig.slug === slug).chatConfig.llm_app_id,
);

async function listPage(page) {
  const query = `${appIds.map((id) => `llm_app_ids=${id}`).join('&')}&page=${page}&size=5&sort=-modified_at`;
  const res = await fetch(`${suite.sim.baseUrl}/lumentrix/users/${TEST_USER.id}/conversations?${query}`, {
    headers: {
      Origin: PAGE_ORIGIN,
      Authorization: `Bearer ${suite.accessToken}`,
      'x-tovra-organization-id': OWN_ORGANIZATION.id,
    },
  });
  assert.equal(res.status, 200);
  return res.json();
}

test('the test user has three pages of five conversations, the newest without first question', async () => {
  const pages = await Promise.all([1, 2, 3].map(listPage));
  assert.deepEqual(
    pages.map((body) => [body.page, body.pages, body.items.length]),
    [
      [1, 3, 5],
      [2, 3, 5],
      [3, 3, 5],
    ],
  );
  assert.equal(pages[0].items[0].first_message, '');
  const untitled = pages.flatMap((body) => body.items).filter((item) => item.llm_app_title === '');
  assert.deepEqual(
    untitled.map((item) => item.llm_app_name),
    ['Rédaction'],
  );
});

test('the list answer waits as long as the listDelay switch says', async () => {
  suite.sim.switches.set({ listDelay: '300' });
  const started = Date.now();
  await listPage(1);
  assert.ok(Date.now() - started >= 300);
  suite.sim.switches.clear();
});
