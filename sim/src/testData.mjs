// The simulated platform's people and organisations. One test user, member of an own
// organisation with two child organisations (names chosen so that sorting by name changes
// their order), with the chat role of the assistant platform.

export const REALM = 'tovra-local';
export const CLIENT_ID = 'lumentrix-chat';
export const RESOURCE = 'lumentrix-platform';

export const OWN_ORGANIZATION = {
  id: '7d1f4c2a-3b8e-4f60-9a15-2c6e8d0b4f71',
  slug: 'tovra-demo',
  name: 'Tovra Demo',
  keycloakIdpAlias: 'tovra-demo-sso',
};

export const CHILD_ORGANIZATIONS = [
  {
    id: 'a4e2b9c7-61d3-4f8a-b0e5-93c1d7f2a6b8',
    slug: 'zephyr-logistics',
    name: 'Zephyr Logistics',
    keycloakIdpAlias: '',
  },
  {
    id: '3c9b1e5f-8a27-4d6c-9e40-b5f3a1c8d27e',
    slug: 'atelier-sud',
    name: 'Atelier Sud',
    keycloakIdpAlias: 'atelier-sud-idp',
  },
];

// An organisation the test user is no member of.
export const FOREIGN_ORGANIZATION = {
  id: '9f2d6a41-7e3c-4b58-a1d9-0c4e8b7f3a62',
  slug: 'nordlicht-media',
  name: 'Nordlicht Media',
  keycloakIdpAlias: 'nordlicht-idp',
};

export const TEST_USER = {
  id: 'e8b5d2f1-4c3a-4b9e-8f17-6a2d9c0e5b43',
  email: 'helene.martin@tovra.test',
  userLogin: 'hmartin',
  firstName: 'Hélène',
  lastName: 'Martin',
  organizationId: OWN_ORGANIZATION.id,
  attributes: { department: ['Support'], locale: ['fr'] },
  // resource name -> role names
  roles: { [RESOURCE]: ['chat'], account: ['view-profile'] },
};

export const USERS = [TEST_USER];
export const ORGANIZATIONS = [OWN_ORGANIZATION, ...CHILD_ORGANIZATIONS, FOREIGN_ORGANIZATION];

export const findUser = (id) => USERS.find((user) => user.id === id);
export const findOrganizationBySlug = (slug) => ORGANIZATIONS.find((org) => org.slug === slug);
export const findOrganizationById = (id) => ORGANIZATIONS.find((org) => org.id === id);
