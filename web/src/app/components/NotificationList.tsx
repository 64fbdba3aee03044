import cx from 'classnames';
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { useIntl } from 'react-intl';
import { useClassPrefix } from '../../shared/hooks/useClassPrefix';
import { useScreenSize } from '../../shared/hooks/useScreenSize';
import { useAppDispatch, useAppSelector } from '../../store/hooks';
import { cleanNotification, notificationSelectors, type AppNotification } from '../../store/notificationsSlice';
import { Notification, usePublishedSize } from '../../design-system';

export const AUTO_HIDE_MS = 3_000;
export const REMOVE_AFTER_CLOSE_MS = 200;
const STACK_GAP_PX = 10;

function Toast({ notification }: { notification: AppNotification }) {
  const prefix = useClassPrefix();
  const intl = useIntl();
  const dispatch = useAppDispatch();
  const [shown, setShown] = useState(true);
  const { id, type } = notification;

  useEffect(() => {
    if (type === 'error') return undefined;
    const timer = window.setTimeout(() => setShown(false), AUTO_HIDE_MS);
    return () => window.clearTimeout(timer);
  }, [type]);

  const close = () => {
    setShown(false);
    window.setTimeout(() => dispatch(cleanNotification(id)), REMOVE_AFTER_CLOSE_MS);
  };

  return (
    <Notification
      toast
      kind={type}
      title={notification.title}
      subtitle={notification.subtitle}
      closeButtonLabel={intl.formatMessage({ id: 'errors.closeButtonLabel' })}
      onClose={close}
      data-id={id}
      className={cx(`${prefix}-notification`, shown ? `${prefix}-notification--show` : `${prefix}-notification--hide`)}
    />
  );
}

/**
 * The toasts of the notifications slice, latest first, each placed under the one before it.
 * Beside an open side panel they stand at its left (the stylesheet reads the width the panel
 * publishes); where the panel covers the window they stack up from the window's bottom edge, and
 * the stack's height is published on the root so that the panel's body ends above them.
 */
export function NotificationList() {
  const prefix = useClassPrefix();
  const notifications = useAppSelector((state) => notificationSelectors.selectAll(state.notifications));
  const panelOpened = useAppSelector((state) => state.main.sidePanel.opened);
  const { smallDevice } = useScreenSize();
  // A small screen with the panel open shows only the panel.
  const atBottom = panelOpened && smallDevice;
  const list = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    const toasts = Array.from(list.current?.children ?? []) as HTMLElement[];
    toasts.forEach((toast, index) => {
      if (index === 0 || atBottom) {
        toast.style.removeProperty('top');
        return;
      }
      const before = toasts[index - 1].getBoundingClientRect();
      toast.style.top = `${before.top + before.height + STACK_GAP_PX}px`;
    });
  }, [notifications, atBottom]);

  usePublishedSize(list, `--${prefix}-notifications-height`, 'height', atBottom);

  return (
    <div className={cx(`${prefix}-notifications`, { [`${prefix}-notifications--bottom`]: atBottom })} ref={list}>
      {notifications.map((notification) => (
        <Toast key={notification.id} notification={notification} />
      ))}
    </div>
  );
}
