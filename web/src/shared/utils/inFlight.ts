/**
 * One task at a time: while a started task runs, every further caller gets its promise instead
 * of starting another.
 */
export function joinInFlight<T>(): (start: () => Promise<T>) => Promise<T> {
  let running: Promise<T> | null = null;
  return (start) => {
    running ??= start().finally(() => {
      running = null;
    });
    return running;
  };
}
