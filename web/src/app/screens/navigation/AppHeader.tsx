import { useEffect } from 'react';
import { useIntl } from 'react-intl';
import { useNavigate } from 'react-router-dom';
import { useRouteInfo } from '../../../shared/hooks/useRouteInfo';
import { useAppDispatch, useAppSelector } from '../../../store/hooks';
import { organizationAppsPath } from '../../../shared/utils/paths';
import { BurgerMenuButton, Header, HeaderActions, HeaderName, SkipToContent } from '../../../design-system';
import type { Organization } from '../../../shared/records/organization';
import { OrganizationSwitcher } from '../../../user/OrganizationSwitcher';
import { setSelectedOrganization } from '../../../user/userContextSlice';
import { ProfileMenu } from './ProfileMenu';

export const MULTI_APPS_MAIN_ID = 'multi-apps-main';

/** The header of the pages with navigation: burger, name, skip link, organization switcher and profile menu. */
export function AppHeader() {
  const intl = useIntl();
  const dispatch = useAppDispatch();
  const navigate = useNavigate();
  const { organizationSlug } = useRouteInfo();
  const organizations = useAppSelector((state) => state.auth.organizations);
  const selectedOrganization = useAppSelector((state) => state.userContext.selectedOrganization);

  // The address's organization becomes the selected one, when the user has it.
  useEffect(() => {
    if (organizationSlug === undefined || organizations.length === 0) return;
    if (organizationSlug === selectedOrganization?.slug) return;
    const named = organizations.find((organization) => organization.slug === organizationSlug);
    if (named) dispatch(setSelectedOrganization(named));
    // eslint-disable-next-line react-hooks/exhaustive-deps -- the rule runs when the slug or the list changes
  }, [organizationSlug, organizations]);

  const choose = (organization: Organization) => {
    dispatch(setSelectedOrganization(organization));
    navigate(organizationAppsPath(String(organization.slug ?? '')));
  };

  return (
    <Header>
      <BurgerMenuButton burgerMenuIconTitle="Open menu" closeIconTitle="Close menu" />
      <HeaderName prefix="Tovra">Lumentrix</HeaderName>
      <SkipToContent href={`#${MULTI_APPS_MAIN_ID}`}>{intl.formatMessage({ id: 'main.skipToContent' })}</SkipToContent>
      <HeaderActions>
        <OrganizationSwitcher
          organizations={organizations}
          selectedOrganization={selectedOrganization}
          onChange={choose}
        />
        <ProfileMenu />
      </HeaderActions>
    </Header>
  );
}
