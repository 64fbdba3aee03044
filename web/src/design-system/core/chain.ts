/** A handler that runs `first` and then `second` (either may be absent) with the same event. */
export function chain<E>(
  first: ((event: E) => void) | undefined,
  second: ((event: E) => void) | undefined,
): (event: E) => void {
  return (event) => {
    first?.(event);
    second?.(event);
  };
}
