import { Suspense } from 'react';
import { Route, Routes } from 'react-router-dom';
import { AssistantConfigLoader } from '../../assistants/AssistantConfigLoader';
import { NotFoundPage } from '../../screens/NotFoundPage';
import { PageLoadingIndicator } from '../../screens/PageLoadingIndicator';
import { AppContextProvider } from '../../user/AppContextProvider';
import { lazyScreen } from '../utils/lazyScreen';
import { NotificationList } from './NotificationList';

const chatPages = () => import('../../screens/chatPages');
const MultiAssistantPage = lazyScreen(() => chatPages().then((m) => m.MultiAssistantPage));
const SingleAssistantPage = lazyScreen(() => chatPages().then((m) => m.SingleAssistantPage));
const ConversationPage = lazyScreen(() => chatPages().then((m) => m.ConversationPage));

/** The route table. */
export default function AppRoutes() {
  return (
    <AppContextProvider>
      <AssistantConfigLoader>
        <Suspense fallback={<PageLoadingIndicator />}>
          <Routes>
            <Route path="/" element={<MultiAssistantPage />} />
            <Route path="/:organizationSlug/apps" element={<MultiAssistantPage />} />
            <Route path="/:organizationSlug/apps/:llmAppSlug" element={<MultiAssistantPage />} />
            <Route path="/:organizationSlug/app/:llmAppSlug" element={<SingleAssistantPage />} />
            <Route path="/:organizationSlug/conversations/:conversationId" element={<ConversationPage />} />
            <Route path="*" element={<NotFoundPage />} />
          </Routes>
        </Suspense>
        <NotificationList />
      </AssistantConfigLoader>
    </AppContextProvider>
  );
}
