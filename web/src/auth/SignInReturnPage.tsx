import { useEffect, useRef } from 'react';
import { useLocation, useNavigate } from 'react-router-dom';
import { useAppDispatch } from '../store/hooks';
import { PageLoadingIndicator } from '../shared/PageLoadingIndicator';
import { saveFailureText, sessionNotSaved, signInReturned } from '../store/authActions';
import { buildRedirectUri } from './authAddresses';
import { exchangeCodeForTokens, saveSessionTokens } from './sessionOperations';
import { finishRedirectReturn, popupReturn, redirectReturn, teamsOutcome } from './signInReturn';
import { notifyTeams } from './teamsSignIn';

/** The sign-in return page at "/auth": the Teams, popup or redirect return, chosen by the query. */
export default function SignInReturnPage() {
  const dispatch = useAppDispatch();
  const navigate = useNavigate();
  const { search } = useLocation();
  const started = useRef(false);

  useEffect(() => {
    if (started.current) return;
    started.current = true;
    const query = new URLSearchParams(search);
    if (query.has('teams')) {
      void notifyTeams(teamsOutcome(query));
    } else if (query.has('popup')) {
      popupReturn(query);
    } else {
      void redirectReturn(query, {
        storage: sessionStorage,
        redirectUri: buildRedirectUri(),
        exchange: (args) => dispatch(exchangeCodeForTokens(args)).unwrap(),
        // A set that cannot be stored stays in memory, for the page that says so to try again.
        saveTokens: (tokens) =>
          dispatch(saveSessionTokens(tokens)).catch((error: unknown) => {
            dispatch(sessionNotSaved({ reason: saveFailureText(error), tokens }));
            throw error;
          }),
      }).then((failure) => {
        dispatch(signInReturned(failure));
        navigate(finishRedirectReturn(failure, sessionStorage), { replace: true });
      });
    }
  }, [dispatch, navigate, search]);

  return <PageLoadingIndicator />;
}
