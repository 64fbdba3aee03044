import type { ListenerMiddlewareInstance, ThunkDispatch, UnknownAction } from '@reduxjs/toolkit';
import type { AppServices } from '../store/appServices';
import { setOrganizationCookie } from './organizationCookie';
import { setSelectedOrganization } from './userContextSlice';

type AppListener = ListenerMiddlewareInstance<unknown, ThunkDispatch<unknown, unknown, UnknownAction>, AppServices>;

/** Every organization chosen goes into the organization cookie, as its slug, in the same dispatch. */
export function writeOrganizationCookieOnChoice(listener: AppListener): void {
  listener.startListening({
    actionCreator: setSelectedOrganization,
    effect: ({ payload }, { extra }) => {
      const { name, domain } = extra.organizationCookie();
      if (name && typeof payload.slug === 'string') setOrganizationCookie(name, payload.slug, domain);
    },
  });
}
