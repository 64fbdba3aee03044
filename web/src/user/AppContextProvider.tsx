import { useEffect, type ReactNode } from 'react';
import { detectChannel } from '../app/channel';
import { ChannelType } from '../app/enums';
import { useAppDispatch, useAppSelector } from '../app/store/hooks';
import { setChannel, setDisplayLoginCard } from './userContextSlice';

const isCardChannel = (channel: ChannelType | null) => channel === ChannelType.EMBED || channel === ChannelType.TEAMS;

/**
 * Sets the channel when the route table mounts and switches the login card; the session
 * start, the organization and access gate join later.
 */
export function AppContextProvider({ children }: { children: ReactNode }) {
  const dispatch = useAppDispatch();
  const channelType = useAppSelector((state) => state.userContext.channelType);
  const displayLoginCard = useAppSelector((state) => state.userContext.displayLoginCard);
  const authenticated = useAppSelector((state) => state.auth.authenticated);

  useEffect(() => {
    dispatch(setChannel(detectChannel()));
  }, [dispatch]);

  useEffect(() => {
    if (isCardChannel(channelType) && !authenticated) dispatch(setDisplayLoginCard(true));
  }, [dispatch, channelType, authenticated]);

  useEffect(() => {
    if (isCardChannel(channelType) && authenticated && displayLoginCard) dispatch(setDisplayLoginCard(false));
  }, [dispatch, channelType, authenticated, displayLoginCard]);

  return children;
}
