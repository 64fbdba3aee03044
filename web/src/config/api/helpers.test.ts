import { describe, expect, it } from 'vitest';
import { buildContextHeaders } from './contextHeaders';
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
