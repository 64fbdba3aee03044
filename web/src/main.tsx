import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './design-system/styles/main.scss';
import { appLocale, applyLocaleToDocument } from './i18n/appLocale';
import { AppProviders } from './app/AppProviders';
import { AppRouter, preloadScreenAt } from './app/components/AppRouter';
import { createApp } from './app/createApp';
import { startEmbedding } from './shared/embedding';
import { appEvents } from './shared/eventBus';
import { setCustomParams } from './store/integrationSlice';

// Start-up order: services and store, language, embedding, render.
const { store } = createApp();
applyLocaleToDocument(document, appLocale);
startEmbedding({ bus: appEvents, setCustomParams: (params) => store.dispatch(setCustomParams(params)) });

// The first screen's script is asked for beside the first render, not after it.
preloadScreenAt(window.location.pathname);

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <AppProviders store={store} locale={appLocale}>
      <AppRouter />
    </AppProviders>
  </StrictMode>,
);
