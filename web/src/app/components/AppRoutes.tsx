import { Suspense, useEffect } from 'react';
import { matchPath, Route, Routes, useLocation } from 'react-router-dom';
import { AssistantConfigLoader } from '../AssistantConfigLoader';
import { NotFoundPage } from '../screens/NotFoundPage';
import { PageLoadingIndicator } from '../../shared/PageLoadingIndicator';
import { AppContextProvider } from '../AppContextProvider';
import { LoginCard } from '../screens/LoginCard';
import { useAppSelector } from '../../store/hooks';
import { lazyScreen } from '../../shared/utils/lazyScreen';
import { NotificationList } from './NotificationList';

const chatPages = () => import('../screens/chatPages');
const MultiAppMainPage = lazyScreen(() => chatPages().then((m) => m.MultiAppMainPage));
const SingleAppMainPage = lazyScreen(() => chatPages().then((m) => m.SingleAppMainPage));
const ConversationPage = lazyScreen(() => chatPages().then((m) => m.ConversationPage));
const NavigationLayout = lazyScreen(() => chatPages().then((m) => m.NavigationLayout));

// The pages with navigation share one header and navigation column, kept across them.
const CHAT_ROUTES = [
  { path: '/', Screen: MultiAppMainPage, navigation: true },
  { path: '/:organizationSlug/apps', Screen: MultiAppMainPage, navigation: true },
  { path: '/:organizationSlug/apps/:llmAppSlug', Screen: MultiAppMainPage, navigation: true },
  { path: '/:organizationSlug/app/:llmAppSlug', Screen: SingleAppMainPage, navigation: false },
  { path: '/:organizationSlug/conversations/:conversationId', Screen: ConversationPage, navigation: true },
];

const chatRouteOf = (pathname: string) => CHAT_ROUTES.find(({ path }) => matchPath(path, pathname) !== null);

/** The route table. */
export default function AppRoutes() {
  const { pathname } = useLocation();
  // A chat address loads its screen's script beside the sign-in and the configuration requests,
  // not after them, so the screen renders at once when the gate opens; a failure here is left to
  // the screen's own load.
  useEffect(() => {
    const route = chatRouteOf(pathname);
    route?.Screen.preload().catch(() => undefined);
    if (route?.navigation) NavigationLayout.preload().catch(() => undefined);
  }, [pathname]);

  return (
    <AppContextProvider>
      <AssistantConfigLoader>
        <LoginCardSwitch />
        <NotificationList />
      </AssistantConfigLoader>
    </AppContextProvider>
  );
}

/** The login card while the user context asks for it, else the routes. */
function LoginCardSwitch() {
  const displayLoginCard = useAppSelector((state) => state.userContext.displayLoginCard);
  if (displayLoginCard) return <LoginCard />;
  return (
    <Suspense fallback={<PageLoadingIndicator />}>
      <Routes>
        <Route element={<NavigationLayout />}>
          {CHAT_ROUTES.filter((route) => route.navigation).map(({ path, Screen }) => (
            <Route key={path} path={path} element={<Screen />} />
          ))}
        </Route>
        {CHAT_ROUTES.filter((route) => !route.navigation).map(({ path, Screen }) => (
          <Route key={path} path={path} element={<Screen />} />
        ))}
        <Route path="*" element={<NotFoundPage />} />
      </Routes>
    </Suspense>
  );
}
