// A page of the real shell pieces for the browser tests: the provider stack, the toasts and
// the embedding messages, with a handle for the test to add notifications.
import { createRoot } from 'react-dom/client';
import { useState } from 'react';
import { AppProviders } from '../../src/app/AppProviders';
import { NotificationList } from '../../src/app/components/NotificationList';
import { startEmbedding } from '../../src/shared/embedding';
import { appEvents } from '../../src/shared/eventBus';
import { useFocusInput } from '../../src/shared/hooks/useFocusInput';
import { useIntegration } from '../../src/shared/hooks/useIntegration';
import { testStore } from '../../src/app/test-utils/testServices';
import { setCustomParams } from '../../src/store/integrationSlice';
import { addNotifications, type NewNotification } from '../../src/store/notificationsSlice';
import { appLocale } from '../../src/i18n/appLocale';

const store = testStore();
// What the embedding handed on, in the order it did.
const received: unknown[] = [];
startEmbedding({
  bus: appEvents,
  setCustomParams: (params) => {
    received.push({ customParams: params });
    store.dispatch(setCustomParams(params));
  },
});
appEvents.on('focusInput', () => received.push('focusInput'));

function Probe() {
  const { customParams } = useIntegration();
  const [focusCount, setFocusCount] = useState(0);
  useFocusInput(() => setFocusCount((n) => n + 1));
  return (
    <output id="probe" data-focus-count={focusCount}>
      {JSON.stringify(customParams)}
    </output>
  );
}

declare global {
  interface Window {
    probe: { add(list: NewNotification[]): void; received: unknown[] };
  }
}
window.probe = { add: (list) => store.dispatch(addNotifications(list)), received };

createRoot(document.getElementById('root')!).render(
  <AppProviders store={store} locale={appLocale}>
    <Probe />
    <NotificationList />
  </AppProviders>,
);
