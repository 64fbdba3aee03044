import { describe, expect, it, vi } from 'vitest';
import { getBaseActionType } from './actions';
import { compareDatesAsc, compareDatesDesc, uniqueValues } from './collections';
import { generateId } from './generateId';
import { joinInFlight } from './inFlight';
import { appPath, conversationPath } from './paths';

describe('paths', () => {
  it('build assistant and conversation addresses', () => {
    expect(appPath('acme', 'helper')).toBe('/acme/apps/helper');
    expect(appPath('acme', 'helper', '?x=1')).toBe('/acme/apps/helper?x=1');
    expect(conversationPath('acme', 'c-1')).toBe('/acme/conversations/c-1');
  });

  it('percent-encode the segments', () => {
    expect(appPath('a/b', 'c d')).toBe('/a%2Fb/apps/c%20d');
    expect(conversationPath('acme', '../x?y')).toBe('/acme/conversations/..%2Fx%3Fy');
  });
});

describe('generateId', () => {
  it('gives 8-4-4-4-12 lower-case hex digits', () => {
    expect(generateId()).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$/);
  });

  it('keeps four digits at both ends of the random range', () => {
    expect(generateId(() => 0)).toBe('00000000-0000-0000-0000-000000000000');
    expect(generateId(() => 0.9999999)).toBe('ffffffff-ffff-ffff-ffff-ffffffffffff');
  });
});

describe('helpers', () => {
  it.each([
    ['history/sendFeedback/pending', 'history/sendFeedback'],
    ['history/sendFeedback/fulfilled', 'history/sendFeedback'],
    ['a/rejected/x/rejected', 'a/x/rejected'],
    ['main/setSidePanel', 'main/setSidePanel'],
  ])('base type of %s is %s', (type, base) => {
    expect(getBaseActionType(type)).toBe(base);
  });

  it('keeps the first of repeated values, by identity', () => {
    const a = { id: 1 };
    expect(uniqueValues([3, 1, 3, 2, 1])).toEqual([3, 1, 2]);
    expect(uniqueValues([a, { id: 1 }, a])).toHaveLength(2);
  });

  it('compares dates without ever giving 0', () => {
    const early = '2024-01-01T10:00:00Z';
    const late = '2024-02-01T10:00:00Z';
    expect([compareDatesDesc(late, early), compareDatesDesc(early, late), compareDatesDesc(early, early)]).toEqual([
      -1, 1, 1,
    ]);
    expect([compareDatesAsc(late, early), compareDatesAsc(early, late), compareDatesAsc(early, early)]).toEqual([
      1, -1, -1,
    ]);
  });
});

describe('joinInFlight', () => {
  it('gives callers during a run its promise, failure included, and starts anew after it', async () => {
    const join = joinInFlight<string>();
    const start = vi.fn(async () => {
      throw new Error('refused');
    });
    const runs = [join(start), join(start)];
    expect(runs[0]).toBe(runs[1]);
    await expect(runs[0]).rejects.toThrow('refused');
    expect(start).toHaveBeenCalledOnce();
    await expect(join(async () => 'next')).resolves.toBe('next');
  });
});
