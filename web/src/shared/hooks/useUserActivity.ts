import { useEffect, useState } from 'react';

const ACTIVITY_EVENTS = ['mousemove', 'mousedown', 'keypress', 'touchstart', 'scroll'] as const;

/** True while the user has given input within `timeout` milliseconds. */
export function useUserActivity(timeout = 300_000): boolean {
  const [active, setActive] = useState(true);
  useEffect(() => {
    setActive(true);
    let timer = window.setTimeout(() => setActive(false), timeout);
    const onActivity = () => {
      setActive(true);
      window.clearTimeout(timer);
      timer = window.setTimeout(() => setActive(false), timeout);
    };
    for (const type of ACTIVITY_EVENTS) window.addEventListener(type, onActivity);
    return () => {
      window.clearTimeout(timer);
      for (const type of ACTIVITY_EVENTS) window.removeEventListener(type, onActivity);
    };
  }, [timeout]);
  return active;
}
