import assert from 'node:assert/strict';
import { test } from 'node:test';
import { CHILD_ORGANIZATIONS, OWN_ORGANIZATION, TEST_USER } from '../src/testData.mjs';
import { PAGE_ORIGIN, claimsOf, signedIn, signedInSuite, tokenExpired } from './lib/flow.mjs';

const suite = signedInSuite();

const PROFILE = '/iam/v1/users/me?extraFields=organization&extraFields=childOrganizations';

function getProfile({ token = suite.accessToken, userId = TEST_USER.id, organizationId = OWN_ORGANIZATION.id } = {}) {
  const headers = { Origin: PAGE_ORIGIN, 'Cache-Control': 'no-store', Pragma: 'no-cache' };
  if (token) headers.Authorization = `Bearer ${token}`;
  if (userId) headers['X-TOVRA-USER-ID'] = userId;
  if (organizationId) headers['X-TOVRA-USER-ORGANIZATION-ID'] = organizationId;
  return fetch(`${suite.sim.baseUrl}${PROFILE}`, { headers });
}

test('the profile carries the user, the roles and the organisations', async () => {
  const res = await getProfile();
  assert.equal(res.status, 200);
  assert.equal(res.headers.get('access-control-allow-origin'), PAGE_ORIGIN);
  const profile = await res.json();
  assert.equal(profile.id, TEST_USER.id);
  assert.equal(profile.userId, TEST_USER.id);
  assert.equal(profile.email, TEST_USER.email);
  assert.equal(profile.userLogin, TEST_USER.userLogin);
  assert.deepEqual(profile.attributes, TEST_USER.attributes);
  assert.deepEqual(profile.roles['lumentrix-platform'], ['chat']);
  assert.deepEqual(profile.organization, OWN_ORGANIZATION);
  assert.deepEqual(profile.childOrganizations, CHILD_ORGANIZATIONS);
  for (const org of [profile.organization, ...profile.childOrganizations]) {
    assert.deepEqual(Object.keys(org), ['id', 'slug', 'name', 'keycloakIdpAlias']);
  }
});

test('the profile refuses a missing or foreign token and context headers that do not match it', async () => {
  const forged = suite.accessToken.replace(/\.[^.]+$/, '.c2lnbmF0dXJl');
  for (const [name, options, status] of [
    ['no token', { token: null }, 401],
    ['bad signature', { token: forged }, 401],
    ['no user header', { userId: null }, 403],
    ['other organisation', { organizationId: CHILD_ORGANIZATIONS[0].id }, 403],
  ]) {
    assert.equal((await getProfile(options)).status, status, name);
  }
});

test('the profile refuses an expired access token', async () => {
  suite.sim.switches.set({ accessTokenTtl: '1' });
  const { tokens } = await signedIn(suite.sim);
  const { exp, iat } = claimsOf(tokens.access_token);
  assert.equal(exp - iat, 1);
  await tokenExpired(tokens.access_token);
  assert.equal((await getProfile({ token: tokens.access_token })).status, 401);
});

test('the profile and organisation switches answer their status', async () => {
  suite.sim.switches.set({ profile: '500', organization: '404' });
  assert.equal((await getProfile()).status, 500);
  assert.equal((await fetch(`${suite.sim.baseUrl}/iam/v1/organizations/basic/${OWN_ORGANIZATION.slug}`)).status, 404);
});

test('an organisation by its slug', async () => {
  const res = await fetch(`${suite.sim.baseUrl}/iam/v1/organizations/basic/${CHILD_ORGANIZATIONS[1].slug}`);
  assert.deepEqual(await res.json(), CHILD_ORGANIZATIONS[1]);
  assert.equal((await fetch(`${suite.sim.baseUrl}/iam/v1/organizations/basic/unknown`)).status, 404);
});
