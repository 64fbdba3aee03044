import { useEffect, useState } from 'react';
import { useIntl } from 'react-intl';
import { BuildingOfficeIcon, ChevronUpDownIcon } from '@heroicons/react/24/outline';
import { Btn, Combobox, Drawer, DrawerBody, DrawerFooter, DrawerHeader, HeaderAction, Tooltip } from '../design-system';
import type { Organization } from './organization';

export interface OrganizationSwitcherProps {
  organizations: Organization[];
  selectedOrganization: Organization | null;
  onChange: (organization: Organization) => void;
}

const nameOf = (organization: Organization) => String(organization.name ?? '');

/** Header actions that open a drawer to choose another of the user's organizations. */
export function OrganizationSwitcher({ organizations, selectedOrganization, onChange }: OrganizationSwitcherProps) {
  const intl = useIntl();
  const [open, setOpen] = useState(false);
  const [choice, setChoice] = useState<Organization | null>(selectedOrganization);

  useEffect(() => setChoice(selectedOrganization), [selectedOrganization]);

  if (organizations.length <= 1) return null;
  const switchText = intl.formatMessage({ id: 'main.switchOrganization' });
  const close = () => setOpen(false);

  return (
    <>
      <Tooltip text={switchText} id="organizationName">
        <HeaderAction icon={<ChevronUpDownIcon />} onClick={() => setOpen(true)}>
          {selectedOrganization?.name}
        </HeaderAction>
      </Tooltip>
      <Tooltip text={switchText}>
        <HeaderAction id="organizationIcon" hasIconOnly icon={<BuildingOfficeIcon />} aria-label={switchText} onClick={() => setOpen(true)} />
      </Tooltip>
      <Drawer open={open} onClose={close}>
        <DrawerHeader title={switchText} closeButtonLabel={intl.formatMessage({ id: 'common.closeModal' })} onClose={close} />
        <DrawerBody>
          <Combobox
            items={organizations}
            itemToString={nameOf}
            value={choice}
            onChange={setChoice}
            label={intl.formatMessage({ id: 'main.organizationLabel' })}
            placeholder={intl.formatMessage({ id: 'main.searchOrganization' })}
            noItemsFoundLabel={intl.formatMessage({ id: 'main.noOrganizationFound' })}
          />
        </DrawerBody>
        <DrawerFooter>
          <Btn
            fullWidth
            onClick={() => {
              if (choice) onChange(choice);
              close();
            }}
          >
            {intl.formatMessage({ id: 'common.ok' })}
          </Btn>
        </DrawerFooter>
      </Drawer>
    </>
  );
}
