import { useIntl } from 'react-intl';
import { ArrowRightStartOnRectangleIcon, UserCircleIcon, UserIcon } from '@heroicons/react/24/outline';
import { useAppDispatch, useAppSelector } from '../../../store/hooks';
import { logout } from '../../../auth/sessionOperations';
import {
  HeaderMenu,
  HeaderMenuButton,
  HeaderMenuItem,
  HeaderMenuItems,
  HeaderMenuSection,
  Stack,
  Tooltip,
} from '../../../design-system';

/** The menu's icon-only button in its tooltip, hidden while the menu is open; the header menu hands it `open`. */
function ProfileButton({ text, open }: { text: string; open?: boolean }) {
  return (
    <Tooltip text={text} className={open ? 'lmk-main__profile-button--open' : undefined}>
      <HeaderMenuButton hasIconOnly open={open}>
        <UserCircleIcon className="tvq-icon" aria-hidden="true" />
      </HeaderMenuButton>
    </Tooltip>
  );
}

/** The header's user menu: the signed-in e-mail and the sign-out item. */
export function ProfileMenu() {
  const intl = useIntl();
  const dispatch = useAppDispatch();
  const email = useAppSelector((state) => state.auth.user.email);
  const channelType = useAppSelector((state) => state.userContext.channelType);
  const idpAlias = useAppSelector((state) => state.userContext.appOrganization.keycloakIdpAlias);
  const userText = intl.formatMessage({ id: 'main.user' });
  return (
    <HeaderMenu>
      <ProfileButton text={userText} />
      <HeaderMenuItems>
        <HeaderMenuSection>
          <Stack orientation="horizontal" gap={5}>
            <UserIcon width={22} height={22} aria-hidden="true" />
            <Stack gap={4} className="lmk-main__profile-email">
              <span className="tvq-font-semibold tvq-text-sm tvq-ellipsis" title={email}>
                {email}
              </span>
            </Stack>
          </Stack>
        </HeaderMenuSection>
        <HeaderMenuSection divider>
          <HeaderMenuItem
            icon={<ArrowRightStartOnRectangleIcon aria-hidden="true" />}
            onClick={() => void dispatch(logout({ channelType, idpAlias }))}
          >
            {intl.formatMessage({ id: 'main.logout' })}
          </HeaderMenuItem>
        </HeaderMenuSection>
      </HeaderMenuItems>
    </HeaderMenu>
  );
}
