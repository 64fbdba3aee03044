import { Suspense } from 'react';
import { useLocation } from 'react-router-dom';
import { PageLoadingIndicator } from '../../screens/PageLoadingIndicator';
import { lazyScreen } from '../utils/lazyScreen';
import { ErrorBoundary } from './ErrorBoundary';

const SignInReturnPage = lazyScreen(() => import('../../auth/SignInReturnPage').then((m) => m.default));
const AppRoutes = lazyScreen(() => import('./AppRoutes').then((m) => m.default));

/** The sign-in return page at exactly "/auth"; the route table everywhere else. */
export function AppRouter() {
  const { pathname } = useLocation();
  if (pathname === '/auth') {
    return (
      <Suspense fallback={null}>
        <SignInReturnPage />
      </Suspense>
    );
  }
  return (
    <ErrorBoundary>
      <Suspense fallback={<PageLoadingIndicator />}>
        <AppRoutes />
      </Suspense>
    </ErrorBoundary>
  );
}
