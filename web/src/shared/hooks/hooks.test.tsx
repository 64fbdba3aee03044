import { act, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { createEventBus } from '../eventBus';
import { useDisclosure } from './useDisclosure';
import { useFocusInput } from './useFocusInput';
import { usePolling } from './usePolling';
import { routeInfoOf } from './useRouteInfo';
import { useScreenSize } from './useScreenSize';
import { useUserActivity } from './useUserActivity';

afterEach(() => vi.useRealTimers());

describe('routeInfoOf', () => {
  it.each([
    ['/', { singleApp: false }],
    ['/acme/apps', { singleApp: false, organizationSlug: 'acme' }],
    ['/acme/apps/helper', { singleApp: false, organizationSlug: 'acme', llmAppSlug: 'helper' }],
    ['/acme/app/helper', { singleApp: true, organizationSlug: 'acme', llmAppSlug: 'helper' }],
    ['/acme/app/helper/', { singleApp: false, organizationSlug: 'acme' }],
    ['/acme/conversations/c-1', { singleApp: false, organizationSlug: 'acme', conversationId: 'c-1' }],
    ['/acme/conversations/c-1/x', { singleApp: false, organizationSlug: 'acme' }],
    ['/acme/settings/x', { singleApp: false }],
    ['/a%20b/apps/h%C3%A9', { singleApp: false, organizationSlug: 'a b', llmAppSlug: 'hé' }],
    ['/%E0%A4%A/apps', { singleApp: false, organizationSlug: '%E0%A4%A' }],
  ])('%s', (path, info) => {
    expect(routeInfoOf(path)).toEqual(info);
  });
});

describe('useUserActivity and usePolling', () => {
  it('turn idle after the time-out and back on input', () => {
    vi.useFakeTimers();
    const { result } = renderHook(() => useUserActivity(1_000));
    expect(result.current).toBe(true);
    act(() => vi.advanceTimersByTime(999));
    act(() => window.dispatchEvent(new Event('keypress')));
    act(() => vi.advanceTimersByTime(999));
    expect(result.current).toBe(true);
    act(() => vi.advanceTimersByTime(1));
    expect(result.current).toBe(false);
    act(() => window.dispatchEvent(new Event('scroll')));
    expect(result.current).toBe(true);
  });

  it('polls at once and every delay, makes one last call when going idle, and resumes on input', () => {
    vi.useFakeTimers();
    const callback = vi.fn();
    renderHook(() => usePolling({ callback, delay: 100_000 }));
    expect(callback).toHaveBeenCalledTimes(1);
    act(() => vi.advanceTimersByTime(200_000));
    expect(callback).toHaveBeenCalledTimes(3);
    act(() => vi.advanceTimersByTime(100_000)); // idle at 300,000 ms: the interval's call and one last one
    expect(callback).toHaveBeenCalledTimes(5);
    act(() => vi.advanceTimersByTime(500_000));
    expect(callback).toHaveBeenCalledTimes(5);
    act(() => window.dispatchEvent(new Event('mousemove')));
    expect(callback).toHaveBeenCalledTimes(6);
  });

  it('never starts a read while its last one is on its way; a read longer than the delay is followed at its end', async () => {
    vi.useFakeTimers();
    const ends: (() => void)[] = [];
    const callback = vi.fn(() => new Promise<void>((resolve) => ends.push(resolve)));
    const { rerender } = renderHook(({ stopPolling }) => usePolling({ callback, delay: 5_000, stopPolling }), {
      initialProps: { stopPolling: false },
    });
    await act(() => vi.advanceTimersByTimeAsync(12_000));
    expect(callback).toHaveBeenCalledTimes(1);
    rerender({ stopPolling: false });
    await act(async () => ends[0]());
    expect(callback).toHaveBeenCalledTimes(2);
    await act(async () => ends[1]());
    await act(() => vi.advanceTimersByTimeAsync(4_999));
    expect(callback).toHaveBeenCalledTimes(2);
    await act(() => vi.advanceTimersByTimeAsync(1));
    expect(callback).toHaveBeenCalledTimes(3);
    // A change of the stop condition while a read is on its way waits for it instead of starting another.
    rerender({ stopPolling: true });
    expect(callback).toHaveBeenCalledTimes(3);
    await act(async () => ends[2]());
    await act(() => vi.advanceTimersByTimeAsync(20_000));
    expect(callback).toHaveBeenCalledTimes(3);
  });

  it('with stopPolling still calls once at mount', () => {
    vi.useFakeTimers();
    const callback = vi.fn();
    renderHook(() => usePolling({ callback, delay: 10, stopPolling: true }));
    act(() => vi.advanceTimersByTime(1_000));
    expect(callback).toHaveBeenCalledTimes(1);
  });
});

describe('small hooks', () => {
  it('useScreenSize: 991 is small, 992 is not', () => {
    window.innerWidth = 991;
    const { result } = renderHook(() => useScreenSize());
    expect(result.current).toEqual({ screenWidth: 991, smallDevice: true });
    act(() => {
      window.innerWidth = 992;
      window.dispatchEvent(new Event('resize'));
    });
    expect(result.current).toEqual({ screenWidth: 992, smallDevice: false });
  });

  it('useDisclosure opens and closes', () => {
    const { result } = renderHook(() => useDisclosure());
    expect(result.current.isOpen).toBe(false);
    act(() => result.current.onOpen());
    expect(result.current.isOpen).toBe(true);
    act(() => result.current.onClose());
    expect(result.current.isOpen).toBe(false);
  });

  it('useFocusInput calls its handler until unmount', () => {
    const bus = createEventBus();
    const handler = vi.fn();
    const { unmount } = renderHook(() => useFocusInput(handler, bus));
    bus.emit('focusInput');
    unmount();
    bus.emit('focusInput');
    expect(handler).toHaveBeenCalledTimes(1);
  });
});
