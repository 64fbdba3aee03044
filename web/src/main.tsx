import { StrictMode, Suspense, lazy } from 'react';
import { createRoot } from 'react-dom/client';
import './design-system/styles/main.scss';
import './app/start.css';

const StartScreen = lazy(() => import('./app/StartScreen'));

createRoot(document.getElementById('root')!).render(
  <StrictMode>
    <Suspense fallback={null}>
      <StartScreen />
    </Suspense>
  </StrictMode>,
);
