import { useEffect, type ReactNode } from 'react';
import { detectChannel } from '../app/channel';
import { useAppDispatch } from '../app/store/hooks';
import { setChannel } from './userContextSlice';

/** Sets the channel when the route table mounts; the organization and access gate join later. */
export function AppContextProvider({ children }: { children: ReactNode }) {
  const dispatch = useAppDispatch();
  useEffect(() => {
    dispatch(setChannel(detectChannel()));
  }, [dispatch]);
  return children;
}
