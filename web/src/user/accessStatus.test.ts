import { describe, expect, it } from 'vitest';
import { accessStatus, type AccessFacts } from './accessStatus';

const CHAT = { 'lumentrix-platform': ['chat'] };

/** A signed-in WEB user of organization o-1 with the chat role, nothing pending. */
const facts = (changes: Partial<AccessFacts> = {}): AccessFacts => ({
  channelType: 'WEB',
  authenticated: true,
  isPublic: false,
  error: false,
  loginError: false,
  loginPending: false,
  logoutPending: false,
  loading: false,
  organizationId: 'o-1',
  ownOrganizationId: 'o-1',
  roles: CHAT,
  ...changes,
});

const signedOut = { authenticated: false, ownOrganizationId: undefined, roles: undefined, organizationId: undefined };

describe('accessStatus', () => {
  it.each<[string, Partial<AccessFacts>, string]>([
    ['channel not detected yet', { channelType: null }, 'pending'],
    // a session that cannot be stored is said, whatever else is still pending
    [
      'session not saved at start',
      { saveFailure: 'Read-only file system (os error 30)', organizationId: undefined },
      'sessionNotSaved',
    ],
    [
      'session not saved after a sign-in return',
      { ...signedOut, saveFailure: 'No space left on device (os error 28)', loginPending: true },
      'sessionNotSaved',
    ],
    // rule 1: the login card channels let a signed-out user through
    ['EMBED signed out', { channelType: 'EMBED', ...signedOut }, 'success'],
    ['TEAMS signed out, login failed', { channelType: 'TEAMS', ...signedOut, loginError: true }, 'success'],
    ['EMBED signed out on a public assistant', { channelType: 'EMBED', ...signedOut, isPublic: true }, 'pending'],
    ['WEB signed out', { ...signedOut }, 'pending'],
    // rule 2
    ['sign-in under way', { loginPending: true }, 'pending'],
    ['context loading', { loading: true }, 'pending'],
    ['sign-out under way', { logoutPending: true }, 'pending'],
    ['no current organization yet', { organizationId: undefined }, 'pending'],
    ['loading with an error', { loading: true, error: true }, 'pending'],
    // rule 3
    ['a context request failed', { error: true }, 'error'],
    ['the sign-in failed', { loginError: true }, 'error'],
    // mended: a known failure without a current organization is shown, not waited on
    ['failed profile, no organization', { ...signedOut, loginError: true }, 'error'],
    ['organization the user lacks', { organizationId: undefined, error: true }, 'error'],
    ['profile naming no organization', { organizationId: undefined, ownOrganizationId: undefined }, 'error'],
    // rule 4
    ['no chat role', { roles: { account: ['view'] } }, 'forbidden'],
    ['chat role under another resource', { roles: { 'other-platform': ['chat'] } }, 'forbidden'],
    [
      'chat role under another resource, public assistant',
      { roles: { 'other-platform': ['chat'] }, isPublic: true },
      'success',
    ],
    ['public assistant signed out', { ...signedOut, isPublic: true, organizationId: 'o-1' }, 'success'],
    // rule 5
    ['signed in with the chat role', {}, 'success'],
    ['DESKTOP signed in', { channelType: 'DESKTOP' }, 'success'],
  ])('%s: %s', (_, changes, status) => {
    expect(accessStatus(facts(changes))).toBe(status);
  });
});
