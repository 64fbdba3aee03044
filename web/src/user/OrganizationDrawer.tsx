import { useEffect, useState } from 'react';
import { useIntl } from 'react-intl';
import { Btn, Combobox, Drawer, DrawerBody, DrawerFooter, DrawerHeader } from '../design-system';
import type { Organization } from '../shared/records/organization';

export interface OrganizationDrawerProps {
  open: boolean;
  organizations: Organization[];
  selectedOrganization: Organization | null;
  onChange: (organization: Organization) => void;
  onClose: () => void;
}

const nameOf = (organization: Organization) => String(organization.name ?? '');

/** The drawer with the searchable list of the user's organizations; OK hands over the choice. */
export default function OrganizationDrawer({
  open,
  organizations,
  selectedOrganization,
  onChange,
  onClose,
}: OrganizationDrawerProps) {
  const intl = useIntl();
  const [choice, setChoice] = useState<Organization | null>(selectedOrganization);
  // Mounted closed first, as a dialog learns there the page it opens over and leaves it usable.
  const [mounted, setMounted] = useState(false);

  useEffect(() => setChoice(selectedOrganization), [selectedOrganization]);
  useEffect(() => setMounted(true), []);

  return (
    <Drawer open={mounted && open} onClose={onClose}>
      <DrawerHeader
        title={intl.formatMessage({ id: 'main.switchOrganization' })}
        closeButtonLabel={intl.formatMessage({ id: 'common.closeModal' })}
        onClose={onClose}
      />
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
            onClose();
          }}
        >
          {intl.formatMessage({ id: 'common.ok' })}
        </Btn>
      </DrawerFooter>
    </Drawer>
  );
}
