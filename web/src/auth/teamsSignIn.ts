import { requireAuthConfig, type AuthConfig } from './authConfig';
import { buildAuthorizationUrl, buildRedirectUri } from './authAddresses';
import { generateCodeChallenge, generateRandomString } from './pkce';
import { resultCode, type SignInCode, type SignInOptions } from './signInChannels';

const TEAMS_WINDOW = { width: 600, height: 535 } as const;

// The Teams client library is loaded only where it is used.
const loadTeams = () => import('@microsoft/teams-js');

/** Opens the authorization address in the Teams authentication window; the text it reports. */
export async function authenticateWithTeams(url: string): Promise<string> {
  const { app, authentication } = await loadTeams();
  await app.initialize();
  return authentication.authenticate({ url, ...TEAMS_WINDOW });
}

/** The Teams sign-in, up to the code. */
export async function teamsSignIn({ forceLogin, idpAlias }: SignInOptions, config: AuthConfig): Promise<SignInCode> {
  const codeVerifier = generateRandomString(32);
  const codeChallenge = await generateCodeChallenge(codeVerifier);
  const state = generateRandomString(16);
  const redirectUri = buildRedirectUri('teams');
  const url = buildAuthorizationUrl(requireAuthConfig(config), {
    redirectUri,
    codeChallenge,
    state,
    idpAlias,
    forceLogin,
  });
  const result = JSON.parse(await authenticateWithTeams(url)) as { code?: unknown; state?: unknown } | null;
  return { code: resultCode(result, state), codeVerifier, redirectUri };
}

/** Reports the outcome of the Teams return page to the window that opened it. */
export async function notifyTeams(
  outcome: { failure: string } | { code: string; state: string | null },
): Promise<void> {
  const { app, authentication } = await loadTeams();
  await app.initialize();
  if ('failure' in outcome) authentication.notifyFailure(outcome.failure);
  else authentication.notifySuccess(JSON.stringify({ code: outcome.code, state: outcome.state }));
}
