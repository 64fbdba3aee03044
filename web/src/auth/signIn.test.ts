import { afterEach, describe, expect, it, vi } from 'vitest';
import { waitForPopupResult } from './popupSignIn';
import { popupMessage, teamsOutcome } from './signInReturn';

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('popup wait', () => {
  function popupFake() {
    return { closed: false, close: vi.fn(function (this: { closed: boolean }) { this.closed = true; }) };
  }
  const post = (data: unknown, origin = window.location.origin) =>
    window.dispatchEvent(new MessageEvent('message', { data, origin }));

  it('ignores messages from another origin or without a type, then takes the code', async () => {
    const popup = popupFake();
    const removed = vi.spyOn(window, 'removeEventListener');
    const result = waitForPopupResult(popup);
    post({ type: 'AUTH_CODE_RECEIVED', code: 'forged', state: 's' }, 'https://evil.example');
    post({ code: 'no-type', state: 's' });
    post('AUTH_CODE_RECEIVED');
    post({ type: 'AUTH_CODE_RECEIVED', code: 'c', state: 's' });
    await expect(result).resolves.toEqual({ code: 'c', state: 's' });
    expect(popup.close).toHaveBeenCalledOnce();
    expect(removed).toHaveBeenCalledWith('message', expect.any(Function));
  });

  it('fails with the error of an AUTH_ERROR message', async () => {
    const popup = popupFake();
    const result = waitForPopupResult(popup);
    post({ type: 'AUTH_ERROR', error: 'no_code' });
    await expect(result).rejects.toThrow('no_code');
    expect(popup.close).toHaveBeenCalledOnce();
  });

  it('fails with "Popup closed by user" within a second of the popup closing, and stops its timer', async () => {
    vi.useFakeTimers();
    const popup = popupFake();
    const result = waitForPopupResult(popup);
    result.catch(() => {});
    vi.advanceTimersByTime(2_000);
    popup.closed = true;
    vi.advanceTimersByTime(1_000);
    await expect(result).rejects.toThrow('Popup closed by user');
    expect(vi.getTimerCount()).toBe(0);
  });
});

describe('return messages', () => {
  it.each([
    ['error=access_denied&code=c', { type: 'AUTH_ERROR', error: 'access_denied' }, { failure: 'access_denied' }],
    ['state=s', { type: 'AUTH_ERROR', error: 'no_code' }, { failure: 'no_code' }],
    ['code=c&state=s&iss=x', { type: 'AUTH_CODE_RECEIVED', code: 'c', state: 's' }, { code: 'c', state: 's' }],
  ])('%s', (query, popup, teams) => {
    expect(popupMessage(new URLSearchParams(query))).toEqual(popup);
    expect(teamsOutcome(new URLSearchParams(query))).toEqual(teams);
  });
});
