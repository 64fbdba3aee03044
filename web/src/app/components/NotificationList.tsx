import cx from 'classnames';
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { useIntl } from 'react-intl';
import { useClassPrefix } from '../../shared/hooks/useClassPrefix';
import { useAppDispatch, useAppSelector } from '../../store/hooks';
import { cleanNotification, notificationSelectors, type AppNotification } from '../../store/notificationsSlice';
import { Notification } from '../../design-system';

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

/** The toasts of the notifications slice, latest first, each placed under the one before it. */
export function NotificationList() {
  const prefix = useClassPrefix();
  const notifications = useAppSelector((state) => notificationSelectors.selectAll(state.notifications));
  const list = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    const toasts = Array.from(list.current?.children ?? []) as HTMLElement[];
    toasts.forEach((toast, index) => {
      if (index === 0) {
        toast.style.removeProperty('top');
        return;
      }
      const before = toasts[index - 1].getBoundingClientRect();
      toast.style.top = `${before.top + before.height + STACK_GAP_PX}px`;
    });
  }, [notifications]);

  return (
    <div className={`${prefix}-notifications`} ref={list}>
      {notifications.map((notification) => (
        <Toast key={notification.id} notification={notification} />
      ))}
    </div>
  );
}
