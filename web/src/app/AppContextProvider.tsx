import { useCallback, useEffect, useRef, type ReactNode } from 'react';
import { ChannelType } from '../shared/channelType';
import { useRouteInfo } from '../shared/hooks/useRouteInfo';
import { useStore } from 'react-redux';
import { useAppDispatch, useAppSelector } from '../store/hooks';
import type { RootState } from '../store/storeTypes';
import { initAuthentication } from '../auth/sessionOperations';
import { isDesktop } from '../shared/desktop';
import { appConfig } from '../config';
import { AccessGate } from './AccessGate';
import type { Organization } from '../shared/records/organization';
import { getCookie } from '../user/organizationCookie';
import {
  removeOrganization,
  setChannel,
  setDisplayLoginCard,
  setIsPublicFalse,
  setOrganization,
  setSelectedOrganization,
} from '../user/userContextSlice';
import {
  getOrganization,
  getOrganizationChatConfigTheme,
  getOrganizationConfig,
  getPublicConfig,
  getVeltoInfos,
} from '../user/userContextOperations';

const ORGANIZATION_REQUEST = 'userContext/getOrganization';

const isCardChannel = (channel: ChannelType | null) => channel === ChannelType.EMBED || channel === ChannelType.TEAMS;

/**
 * Works out the context the screens run in: the channel, the device facts, the organization of
 * the address and whether its assistant is public, the sign-in start, the login card, the
 * current organization with its configuration and theme. Its children pass the access gate.
 */
export function AppContextProvider({ children }: { children: ReactNode }) {
  const dispatch = useAppDispatch();
  const store = useStore<RootState>();
  const { organizationSlug, llmAppSlug, singleApp } = useRouteInfo();
  const channelType = useAppSelector((state) => state.userContext.channelType);
  const isPublic = useAppSelector((state) => state.userContext.isPublic);
  const appOrganization = useAppSelector((state) => state.userContext.appOrganization);
  const organization = useAppSelector((state) => state.userContext.organization);
  const selectedOrganization = useAppSelector((state) => state.userContext.selectedOrganization);
  const currentTheme = useAppSelector((state) => state.userContext.currentTheme);
  const displayLoginCard = useAppSelector((state) => state.userContext.displayLoginCard);
  const loading = useAppSelector((state) => state.userContext.loading);
  const authenticated = useAppSelector((state) => state.auth.authenticated);
  const logoutPending = useAppSelector((state) => state.auth.logoutPending);
  const loginPending = useAppSelector((state) => state.auth.loginPending);
  const loginError = useAppSelector((state) => state.auth.loginError);
  const ownOrganization = useAppSelector((state) => state.auth.organization);
  const organizations = useAppSelector((state) => state.auth.organizations);
  const appOrganizationId = appOrganization.id;
  const idpAlias = appOrganization.keycloakIdpAlias;
  const organizationId = organization.id;

  useEffect(() => {
    dispatch(setChannel());
    if (isDesktop) void dispatch(getVeltoInfos());
  }, [dispatch]);

  useEffect(() => {
    if (!authenticated && organizationSlug) void dispatch(getOrganization({ organizationSlug }));
  }, [dispatch, authenticated, organizationSlug]);

  useEffect(() => {
    if (singleApp && llmAppSlug && appOrganizationId) {
      void dispatch(getPublicConfig({ llmAppSlug, organizationId: appOrganizationId }));
    } else if (!singleApp) dispatch(setIsPublicFalse());
  }, [dispatch, llmAppSlug, appOrganizationId, singleApp]);

  useEffect(() => {
    if (!authenticated && appOrganizationId)
      void dispatch(getOrganizationChatConfigTheme({ organizationId: appOrganizationId }));
  }, [dispatch, authenticated, appOrganizationId]);

  useEffect(() => {
    if (authenticated && organizationId && organizationId !== currentTheme?.organizationId) {
      void dispatch(getOrganizationChatConfigTheme({ organizationId }));
    }
  }, [dispatch, authenticated, currentTheme, organizationId]);

  // No new start while a sign-in is under way, nor for a session that a failed step ended (a
  // profile request that keeps failing, a refused refresh that starts its own sign-in). The start
  // waits for the organization of the address, whose alias goes with the sign-in: `loading` is
  // one flag for several requests and may end before that one.
  useEffect(() => {
    if (
      isPublic !== false ||
      channelType === null ||
      authenticated ||
      loading ||
      logoutPending ||
      loginPending ||
      loginError
    )
      return;
    const { loader, auth } = store.getState();
    // A session that could not be stored waits for the user's retry, not for a new sign-in.
    if (loader[ORGANIZATION_REQUEST] || auth.saveFailure) return;
    void dispatch(initAuthentication({ channelType, keycloakIdpAlias: idpAlias }));
    // eslint-disable-next-line react-hooks/exhaustive-deps -- loginPending and loginError are read, not watched
  }, [dispatch, store, channelType, isPublic, idpAlias, appOrganizationId, authenticated, loading, logoutPending]);

  useEffect(() => {
    if (isCardChannel(channelType) && authenticated === false && isPublic === false)
      dispatch(setDisplayLoginCard(true));
  }, [dispatch, channelType, authenticated, isPublic]);

  useEffect(() => {
    if (isCardChannel(channelType) && authenticated && isPublic === false && displayLoginCard) {
      dispatch(setDisplayLoginCard(false));
    }
  }, [dispatch, channelType, authenticated, displayLoginCard, isPublic]);

  useEffect(() => {
    if (authenticated === false) dispatch(removeOrganization());
  }, [dispatch, authenticated]);

  useEffect(() => {
    if (!authenticated || !ownOrganization.id) return;
    const cookieSlug = appConfig.organizationCookieName ? getCookie(appConfig.organizationCookieName) : undefined;
    const candidate = organizations.find((candidate) => candidate.slug === cookieSlug) ?? ownOrganization;
    if (!organizationSlug) dispatch(setSelectedOrganization(candidate));
  }, [dispatch, ownOrganization, organizations, authenticated, organizationSlug]);

  // The configuration is asked together with the change of organization, so the gate stays
  // pending until it answers instead of showing the screens for one render and taking them away.
  const configAskedFor = useRef<string | undefined>(undefined);
  const askOrganizationConfig = useCallback(
    (id: string | undefined) => {
      if (!id || configAskedFor.current === id) return;
      configAskedFor.current = id;
      void dispatch(getOrganizationConfig({ organizationId: id }));
    },
    [dispatch],
  );
  const chooseOrganization = useCallback(
    (record: Organization | undefined) => {
      dispatch(setOrganization(record));
      askOrganizationConfig(record?.id);
    },
    [dispatch, askOrganizationConfig],
  );

  useEffect(() => {
    if (!organizationSlug && selectedOrganization?.id && organizations.length > 0) {
      chooseOrganization(organizations.find((candidate) => candidate.id === selectedOrganization.id));
    }
  }, [chooseOrganization, organizationSlug, selectedOrganization, organizations]);

  useEffect(() => {
    if (organizationSlug && organizations.length > 0 && organization.slug !== organizationSlug) {
      chooseOrganization(organizations.find((candidate) => candidate.slug === organizationSlug));
    }
  }, [chooseOrganization, organizations, organizationSlug, organization.slug]);

  useEffect(() => {
    if (isPublic === true) chooseOrganization(appOrganization);
  }, [chooseOrganization, appOrganization, isPublic]);

  useEffect(() => {
    if (organizationSlug && organization.id && selectedOrganization?.id !== organization.id) {
      dispatch(setSelectedOrganization(organization));
    }
  }, [dispatch, organization, selectedOrganization?.id, organizationSlug]);

  useEffect(() => {
    if (!organizationId) configAskedFor.current = undefined;
    askOrganizationConfig(organizationId);
  }, [askOrganizationConfig, organizationId]);

  return <AccessGate>{children}</AccessGate>;
}
