import { PageLoadingIndicator } from '../screens/PageLoadingIndicator';

/** The sign-in return page at "/auth" (the code exchange joins with the identity client). */
export default function SignInReturnPage() {
  return <PageLoadingIndicator />;
}
