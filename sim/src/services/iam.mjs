import { checkBearer } from '../bearer.mjs';
import { sendJson } from '../http.mjs';
import { switchedStatus } from '../switches.mjs';
import { CHILD_ORGANIZATIONS, OWN_ORGANIZATION, RESOURCE, findOrganizationBySlug, findUser } from '../testData.mjs';

// The identity-and-access API: the signed-in user's profile with the organisations, and an
// organisation by its slug.

const PREFIX = '/iam';

/** The roles, with "chat" moved under `chatResource` when the switch asks for it. */
function rolesOf(roles, chatResource) {
  if (chatResource === undefined) return roles;
  const { [RESOURCE]: _moved, ...others } = roles;
  return { ...others, [chatResource]: ['chat'] };
}

function profile(user, extraFields, { chatResource, city }) {
  const { organizationId, ...fields } = user;
  const roles = rolesOf(user.roles, chatResource);
  const answer = { ...fields, userId: user.id, organizationId, roles };
  if (city !== undefined) answer.attributes = { ...user.attributes, city: [city] };
  if (extraFields.includes('organization')) answer.organization = OWN_ORGANIZATION;
  if (extraFields.includes('childOrganizations')) answer.childOrganizations = CHILD_ORGANIZATIONS;
  return answer;
}

export function createIamService({ switches, identity }) {
  async function userProfile({ req, res, url }) {
    const auth = await checkBearer(identity, { req, res });
    if (!auth) return;
    const { claims } = auth;
    const user = findUser(claims.sub);
    if (!user) {
      sendJson(res, 404, { message: 'User not found' });
      return;
    }
    // The user's own context headers must name the token's user and organisation.
    if (
      req.headers['x-tovra-user-id'] !== claims.sub ||
      req.headers['x-tovra-user-organization-id'] !== claims.organizationId
    ) {
      sendJson(res, 403, { message: 'User context headers do not match the token' });
      return;
    }
    const options = { chatResource: switches.get('chatRoleResource'), city: switches.get('profileAttribute') };
    sendJson(res, 200, profile(user, url.searchParams.getAll('extraFields'), options));
  }

  function organizationBySlug({ res }, slug) {
    const organization = findOrganizationBySlug(slug);
    if (!organization) sendJson(res, 404, { message: 'Organization not found' });
    else sendJson(res, 200, organization);
  }

  async function handle(request) {
    const { req, res, url } = request;
    const path = url.pathname.slice(PREFIX.length);
    if (req.method === 'GET' && path === '/v1/users/me') {
      const status = switchedStatus(switches, 'profile');
      if (status !== undefined) return sendJson(res, status, { message: 'Simulated failure' });
      return userProfile(request);
    }
    const slug = /^\/v1\/organizations\/basic\/([^/]+)$/.exec(path)?.[1];
    if (req.method === 'GET' && slug !== undefined) {
      const status = switchedStatus(switches, 'organization');
      if (status !== undefined) return sendJson(res, status, { message: 'Simulated failure' });
      return organizationBySlug(request, decodeURIComponent(slug));
    }
    sendJson(res, 404, { message: 'Not found' });
  }

  return { name: 'iam', prefix: `${PREFIX}/`, handle };
}
