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
    addDesktopHeaders(
      { app_version: '2.2.3', os_name: 'linux', os_version: '', mac_address: null, username: 'ada' },
      headers,
    );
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

describe('header values built from data', () => {
  // What the platform does to read them: JSON headers are parsed, the others percent-decoded.
  const readBack = (name: string, value: string) =>
    name.endsWith('-attrs') || name.endsWith('-access') ? JSON.parse(value) : decodeURIComponent(value);
  const latin1Safe = (value: string) => /^[\x20-\x7e]*$/.test(value) && value.trim() === value;

  it.each([
    [
      'x-tovra-user-attrs',
      { userAttributes: { city: ['Łódź'], note: ['日本 😀', 'a\u2028b'] } },
      { city: ['Łódź'], note: ['日本 😀', 'a\u2028b'] },
    ],
    ['x-tovra-resource-access', { userRoles: { 'plateforme-é': ['chat'] } }, { 'plateforme-é': ['chat'] }],
    ['x-tovra-user-email', { userEmail: 'łukasz@exämple.test' }, 'łukasz@exämple.test'],
    ['x-tovra-user-email', { userEmail: '100% sure@example.test' }, '100% sure@example.test'],
    ['x-tovra-conversation-id', { conversationId: ' padded\r\n' }, ' padded\r\n'],
  ])('%s survives as ASCII that reads back exactly (%j)', (name, values, expected) => {
    const value = buildContextHeaders(values)[name]!;
    expect(latin1Safe(value)).toBe(true);
    expect(readBack(name, value)).toEqual(expected);
  });

  it('keeps printable ASCII values as they are', () => {
    expect(
      buildContextHeaders({ organizationId: 'org-1', userEmail: 'ada@example.test', userAttributes: { a: ['b c'] } }),
    ).toEqual({
      'x-tovra-organization-id': 'org-1',
      'x-tovra-user-email': 'ada@example.test',
      'x-tovra-user-attrs': '{"a":["b c"]}',
    });
  });

  it.each([
    ['Łukasz', 'Łukasz'],
    ['José García', 'José García'],
    ['ada', 'ada'],
    ['half \ud83d', 'half \ufffd'],
  ])('sends the desktop user name %j so that it reads back as %j', (username, expected) => {
    const headers: Record<string, string> = {};
    addDesktopHeaders({ username, os_name: 'linux' }, headers);
    expect(latin1Safe(headers['x-tovra-desktop-username']!)).toBe(true);
    expect(decodeURIComponent(headers['x-tovra-desktop-username']!)).toBe(expected);
    expect(headers['x-tovra-desktop-os-name']).toBe('linux');
  });
});
