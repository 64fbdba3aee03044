import { Suspense, type ReactNode } from 'react';
import { useAppDispatch, useAppSelector } from '../store/hooks';
import { getUserProfileAndSaveTokens } from '../auth/sessionOperations';
import { PageLoadingIndicator } from '../shared/PageLoadingIndicator';
import { lazyScreen } from '../shared/utils/lazyScreen';
import { accessStatus } from '../user/accessStatus';

// The error and forbidden views (with the logo they carry) load only when one is shown.
const AppStatusView = lazyScreen(() => import('./screens/AppStatusView').then((m) => m.AppStatusView));

/** A spinner, the children, an error, a forbidden message or a session not saved, after the user context. */
export function AccessGate({ children }: { children: ReactNode }) {
  const channelType = useAppSelector((state) => state.userContext.channelType);
  const isPublic = useAppSelector((state) => state.userContext.isPublic);
  const error = useAppSelector((state) => state.userContext.error);
  const loading = useAppSelector((state) => state.userContext.loading);
  const organizationId = useAppSelector((state) => state.userContext.organization.id);
  const authenticated = useAppSelector((state) => state.auth.authenticated);
  const loginError = useAppSelector((state) => state.auth.loginError);
  const loginPending = useAppSelector((state) => state.auth.loginPending);
  const logoutPending = useAppSelector((state) => state.auth.logoutPending);
  const ownOrganizationId = useAppSelector((state) => state.auth.organization.id);
  const roles = useAppSelector((state) => state.auth.user.roles);
  const saveFailure = useAppSelector((state) => state.auth.saveFailure);
  const tokens = useAppSelector((state) => state.auth.tokens);
  const dispatch = useAppDispatch();
  const status = accessStatus({
    channelType,
    authenticated,
    isPublic,
    error,
    loginError,
    loginPending,
    logoutPending,
    loading,
    organizationId,
    ownOrganizationId,
    roles,
    saveFailure,
  });
  const retrySave = () => {
    if (tokens) void dispatch(getUserProfileAndSaveTokens({ tokens }));
  };

  if (status === 'pending') return <PageLoadingIndicator />;
  if (status === 'success') return children;
  return (
    <Suspense fallback={<PageLoadingIndicator />}>
      <AppStatusView status={status} reason={saveFailure ?? undefined} onRetry={retrySave}>
        {null}
      </AppStatusView>
    </Suspense>
  );
}
