import { describe, expect, it } from 'vitest';
import { buildContextHeaders } from './contextHeaders';
import { addDesktopHeaders } from './desktopHeaders';
import { buildQueryString } from './queryString';

describe('buildContextHeaders', () => {
  it('keeps the fixed order and leaves out empty values', () => {
    const headers = buildContextHeaders({
      userRoles: { app: ['user'] },
      userEmail: '',
      userAttributes: {},
      organizationId: 'org-1',
      conversationId: undefined,
      userId: 'u-1',
    });
    expect(Object.entries(headers)).toEqual([
      ['x-tovra-organization-id', 'org-1'],
      ['x-tovra-user-id', 'u-1'],
      ['x-tovra-user-attrs', '{}'],
      ['x-tovra-resource-access', '{"app":["user"]}'],
    ]);
  });
});

describe('buildQueryString', () => {
  it('skips absent, false, zero and empty values', () => {
    expect(buildQueryString({ a: 1, b: 0, c: '', d: false, e: undefined, f: null, g: true, page: 2 })).toBe(
      'a=1&g=true&page=2',
    );
  });

  it('percent-encodes keys and values', () => {
    expect(buildQueryString({ q: 'a&b c', 'x=y': 'é' })).toBe('q=a%26b%20c&x%3Dy=%C3%A9');
  });
});

describe('addDesktopHeaders', () => {
  it('adds to a plain record, leaving out empty and missing fields', () => {
    const headers: Record<string, string> = { accept: 'application/json' };
    addDesktopHeaders({ app_version: '2.2.3', os_name: 'linux', os_version: '', mac_address: null, username: 'ada' }, headers);
    expect(headers).toEqual({
      accept: 'application/json',
      'x-tovra-desktop-version': '2.2.3',
      'x-tovra-desktop-os-name': 'linux',
      'x-tovra-desktop-username': 'ada',
    });
  });

  it('adds nothing without device data or with a malformed answer', () => {
    for (const appData of [null, undefined, 'linux' as never, { app_version: 3 } as never]) {
      const headers: Record<string, string> = {};
      addDesktopHeaders(appData, headers);
      expect(headers).toEqual({});
    }
  });
});
