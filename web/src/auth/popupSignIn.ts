import { requireAuthConfig, type AuthConfig } from './authConfig';
import { buildAuthorizationUrl, buildRedirectUri, pageOrigin } from './authAddresses';
import { generateCodeChallenge, generateRandomString } from './pkce';
import { resultCode, type SignInCode, type SignInOptions } from './signInChannels';

const POPUP_NAME = 'keycloak-login';
const POPUP_FEATURES = 'width=500,height=600,scrollbars=yes,resizable=yes';
const POPUP_POLL_MS = 1_000;

/** The messages the sign-in popup posts to its opener. */
export type PopupMessage =
  { type: 'AUTH_CODE_RECEIVED'; code: string; state: string } | { type: 'AUTH_ERROR'; error: string };

type PopupHost = Pick<
  Window,
  'addEventListener' | 'removeEventListener' | 'setInterval' | 'clearInterval' | 'location'
>;

/** Waits for the popup's message from the page's own origin, or for the popup to be closed. */
export function waitForPopupResult(
  popup: Pick<Window, 'closed' | 'close'>,
  host: PopupHost = window,
): Promise<{ code: string; state: string }> {
  const origin = pageOrigin(host.location);
  return new Promise((resolve, reject) => {
    const stop = () => {
      host.removeEventListener('message', onMessage);
      host.clearInterval(timer);
    };
    const onMessage = (event: MessageEvent) => {
      const data: unknown = event.data;
      if (event.origin !== origin || typeof data !== 'object' || data === null || !('type' in data)) return;
      const message = data as PopupMessage;
      if (message.type === 'AUTH_CODE_RECEIVED') {
        popup.close();
        stop();
        resolve({ code: message.code, state: message.state });
      } else if (message.type === 'AUTH_ERROR') {
        popup.close();
        stop();
        reject(new Error(String(message.error)));
      }
    };
    const timer = host.setInterval(() => {
      if (!popup.closed) return;
      stop();
      reject(new Error('Popup closed by user'));
    }, POPUP_POLL_MS);
    host.addEventListener('message', onMessage);
  });
}

/** The popup sign-in of the EMBED channel, up to the code. */
export async function popupSignIn(
  { forceLogin, idpAlias }: SignInOptions,
  config: AuthConfig,
  win: Window = window,
): Promise<SignInCode> {
  const codeVerifier = generateRandomString(32);
  const codeChallenge = await generateCodeChallenge(codeVerifier);
  const state = generateRandomString(16);
  const redirectUri = buildRedirectUri('popup', win.location);
  const url = buildAuthorizationUrl(requireAuthConfig(config), {
    redirectUri,
    codeChallenge,
    state,
    idpAlias,
    forceLogin,
  });
  const popup = win.open(url, POPUP_NAME, POPUP_FEATURES);
  if (!popup) throw new Error(`Cannot open login popup on ${redirectUri}`);
  const code = resultCode(await waitForPopupResult(popup, win), state);
  return { code, codeVerifier, redirectUri };
}
