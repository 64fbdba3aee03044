import { useEffect, type ReactNode } from 'react';
import { detectChannel } from '../app/channel';
import { ChannelType } from '../app/enums';
import { useAppDispatch, useAppSelector } from '../app/store/hooks';
import { initAuthentication } from '../auth/sessionOperations';
import { isDesktop } from '../app/desktop';
import { getVeltoInfos, setChannel, setDisplayLoginCard } from './userContextSlice';

const isCardChannel = (channel: ChannelType | null) => channel === ChannelType.EMBED || channel === ChannelType.TEAMS;

/**
 * Sets the channel when the route table mounts, asks the desktop program for its device facts,
 * starts the session check once they are in and switches the login card; the organization and
 * access gate join later.
 */
export function AppContextProvider({ children }: { children: ReactNode }) {
  const dispatch = useAppDispatch();
  const channelType = useAppSelector((state) => state.userContext.channelType);
  const idpAlias = useAppSelector((state) => state.userContext.appOrganization.keycloakIdpAlias);
  const displayLoginCard = useAppSelector((state) => state.userContext.displayLoginCard);
  const authenticated = useAppSelector((state) => state.auth.authenticated);
  const logoutPending = useAppSelector((state) => state.auth.logoutPending);
  const loginPending = useAppSelector((state) => state.auth.loginPending);
  const loginError = useAppSelector((state) => state.auth.loginError);
  const loading = useAppSelector((state) => state.userContext.loading);

  useEffect(() => {
    dispatch(setChannel(detectChannel()));
    if (isDesktop) void dispatch(getVeltoInfos());
  }, [dispatch]);

  // No new start while a sign-in is under way, nor for a session that a failed step ended (a
  // profile request that keeps failing, a refused refresh that starts its own sign-in).
  useEffect(() => {
    if (channelType === null || authenticated || loading || logoutPending || loginPending || loginError) return;
    void dispatch(initAuthentication({ channelType, keycloakIdpAlias: idpAlias }));
    // eslint-disable-next-line react-hooks/exhaustive-deps -- loginPending and loginError are read, not watched
  }, [dispatch, channelType, idpAlias, authenticated, loading, logoutPending]);

  useEffect(() => {
    if (isCardChannel(channelType) && !authenticated) dispatch(setDisplayLoginCard(true));
  }, [dispatch, channelType, authenticated]);

  useEffect(() => {
    if (isCardChannel(channelType) && authenticated && displayLoginCard) dispatch(setDisplayLoginCard(false));
  }, [dispatch, channelType, authenticated, displayLoginCard]);

  return children;
}
