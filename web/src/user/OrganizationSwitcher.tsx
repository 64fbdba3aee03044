import { lazy, Suspense, useState } from 'react';
import { useIntl } from 'react-intl';
import { BuildingOfficeIcon, ChevronUpDownIcon } from '@heroicons/react/24/outline';
import { HeaderAction, Tooltip } from '../design-system';
import type { Organization } from '../shared/records/organization';

// The drawer and its searchable list load when the drawer is first opened.
const OrganizationDrawer = lazy(() => import('./OrganizationDrawer'));

export interface OrganizationSwitcherProps {
  organizations: Organization[];
  selectedOrganization: Organization | null;
  onChange: (organization: Organization) => void;
}

/** Header actions that open a drawer to choose another of the user's organizations. */
export function OrganizationSwitcher({ organizations, selectedOrganization, onChange }: OrganizationSwitcherProps) {
  const intl = useIntl();
  const [open, setOpen] = useState(false);
  const [opened, setOpened] = useState(false);

  if (organizations.length <= 1) return null;
  const switchText = intl.formatMessage({ id: 'main.switchOrganization' });
  const show = () => {
    setOpened(true);
    setOpen(true);
  };

  return (
    <>
      <Tooltip text={switchText} id="organizationName" describes>
        <HeaderAction icon={<ChevronUpDownIcon />} onClick={show}>
          {selectedOrganization?.name}
        </HeaderAction>
      </Tooltip>
      <Tooltip text={switchText}>
        <HeaderAction
          id="organizationIcon"
          hasIconOnly
          icon={<BuildingOfficeIcon />}
          aria-label={switchText}
          onClick={show}
        />
      </Tooltip>
      {opened && (
        <Suspense fallback={null}>
          <OrganizationDrawer
            open={open}
            organizations={organizations}
            selectedOrganization={selectedOrganization}
            onChange={onChange}
            onClose={() => setOpen(false)}
          />
        </Suspense>
      )}
    </>
  );
}
