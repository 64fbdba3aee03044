import { escapeHtml } from '../http.mjs';

// The identity server's own pages: the sign-in form and the sign-out page.

function page(title, body) {
  return `<!DOCTYPE html>
<html lang="en">
<head><meta charset="utf-8"><title>${escapeHtml(title)}</title>
<style>body{font-family:sans-serif;max-width:28rem;margin:3rem auto}button{font-size:1rem;padding:.5rem 1rem}</style>
</head>
<body>
${body}
</body>
</html>`;
}

export function loginPage({ action, user, idpHint }) {
  const hint = idpHint ? `<p id="idp-hint">Identity provider: ${escapeHtml(idpHint)}</p>` : '';
  return page(
    'Sign in',
    `<h1>Sign in</h1>
${hint}
<form method="post" action="${escapeHtml(action)}">
  <input type="hidden" name="user" value="${escapeHtml(user.id)}">
  <button type="submit" id="sign-in">Sign in as ${escapeHtml(user.firstName)} ${escapeHtml(user.lastName)}</button>
</form>`,
  );
}

// `form` is the provider's own sign-out form (with its anti-forgery value); the button
// confirms it at once so that a sign-out needs no click, as with a valid id_token_hint.
export function logoutPage(form) {
  return page(
    'Sign out',
    `<h1>Signing out</h1>
${form}
<button type="submit" form="op.logoutForm" name="logout" value="yes" id="sign-out">Sign out</button>
<script>document.getElementById('sign-out').click();</script>`,
  );
}

export function signedOutPage() {
  return page('Signed out', '<h1>Signed out</h1><p>You are signed out.</p>');
}

export function errorPage(out) {
  const lines = Object.entries(out)
    .map(([key, value]) => `<p><strong>${escapeHtml(key)}</strong>: ${escapeHtml(value)}</p>`)
    .join('\n');
  return page('Sign-in error', `<h1>Sign-in error</h1>\n${lines}`);
}
