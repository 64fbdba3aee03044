import { Suspense } from 'react';
import { useLocation } from 'react-router-dom';
import { PageLoadingIndicator } from '../../shared/PageLoadingIndicator';
import { lazyScreen, useScreenSettled } from '../../shared/utils/lazyScreen';
import { ErrorBoundary } from '../../shared/ErrorBoundary';

const SignInReturnPage = lazyScreen(() => import('../../auth/SignInReturnPage').then((m) => m.default));
const AppRoutes = lazyScreen(() => import('./AppRoutes').then((m) => m.default));

const screenAt = (pathname: string) => (pathname === '/auth' ? SignInReturnPage : AppRoutes);

/** Asks for the script of the screen at `pathname` ahead of the first render; its failure is left to the screen. */
export function preloadScreenAt(pathname: string) {
  screenAt(pathname)
    .preload()
    .catch(() => undefined);
}

/**
 * The sign-in return page at exactly "/auth"; the route table everywhere else. Each waits for its
 * script with the boundary's own placeholder drawn outside the boundary, so the boundary never
 * suspends for a script that is on its way and the screen shows the moment it has loaded.
 */
export function AppRouter() {
  const { pathname } = useLocation();
  const screen = screenAt(pathname);
  const settled = useScreenSettled(screen);
  if (screen === SignInReturnPage) {
    return <Suspense fallback={null}>{settled ? <SignInReturnPage /> : null}</Suspense>;
  }
  return (
    <ErrorBoundary>
      <Suspense fallback={<PageLoadingIndicator />}>{settled ? <AppRoutes /> : <PageLoadingIndicator />}</Suspense>
    </ErrorBoundary>
  );
}
