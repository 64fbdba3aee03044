import { Suspense } from 'react';
import { Route, Routes } from 'react-router-dom';
import { AssistantConfigLoader } from '../../assistants/AssistantConfigLoader';
import { NotFoundPage } from '../../screens/NotFoundPage';
import { PageLoadingIndicator } from '../../screens/PageLoadingIndicator';
import { AppContextProvider } from '../../user/AppContextProvider';
import { LoginCard } from '../../user/LoginCard';
import { useAppSelector } from '../store/hooks';
import { lazyScreen } from '../utils/lazyScreen';
import { NotificationList } from './NotificationList';

const chatPages = () => import('../../screens/chatPages');
const MultiAppMainPage = lazyScreen(() => chatPages().then((m) => m.MultiAppMainPage));
const SingleAppMainPage = lazyScreen(() => chatPages().then((m) => m.SingleAppMainPage));
const ConversationPage = lazyScreen(() => chatPages().then((m) => m.ConversationPage));

/** The route table. */
export default function AppRoutes() {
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
        <Route path="/" element={<MultiAppMainPage />} />
        <Route path="/:organizationSlug/apps" element={<MultiAppMainPage />} />
        <Route path="/:organizationSlug/apps/:llmAppSlug" element={<MultiAppMainPage />} />
        <Route path="/:organizationSlug/app/:llmAppSlug" element={<SingleAppMainPage />} />
        <Route path="/:organizationSlug/conversations/:conversationId" element={<ConversationPage />} />
        <Route path="*" element={<NotFoundPage />} />
      </Routes>
    </Suspense>
  );
}
