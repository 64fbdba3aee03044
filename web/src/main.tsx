import { StrictMode } from 'react';
import { createRoot } from 'react-dom/client';
import './design-system/styles/main.scss';
// Start-up order: configuration and API clients, store, language, desktop flag, embedding, render.
import './http';
import { store } from './app/store';
import { appLocale, applyLocaleToDocument } from './i18n/appLocale';
import './shared/desktop';
import { AppProviders } from './app/AppProviders';
import { AppRouter, preloadScreenAt } from './app/components/AppRouter';
import { startEmbedding } from './shared/embedding';
import { appEvents } from './shared/eventBus';
import { setCustomParams } from './store/integrationSlice';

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
