// Appended to the "/env.js" of the session recovery test: whenever the page changes, tells the
// simulator what the window shows, by a request to "/probe/page-text" with the page's path, its
// visible text, the chat input's text and whether the loading spinner is up. A `window.startAt`
// set before it moves a first load of "/" to that path before the application reads it.
(function () {
  if (window.startAt && location.pathname === '/' && !sessionStorage.getItem('probe.started')) {
    sessionStorage.setItem('probe.started', '1');
    history.replaceState(null, '', window.startAt);
  }
  var last = '';
  function report() {
    if (!document.body) return;
    var input = document.querySelector('textarea');
    var shown = JSON.stringify({
      path: location.pathname,
      text: document.body.innerText,
      input: input ? input.value : null,
      spinner: !!document.querySelector('.lmk-spinner-overlay'),
    });
    if (shown === last) return;
    last = shown;
    fetch(window.env.AUTHORIZATION_URL + '/probe/page-text', { method: 'POST', body: shown });
  }
  var observer = new MutationObserver(report);
  function watch() {
    observer.observe(document.documentElement, {
      subtree: true,
      childList: true,
      characterData: true,
      attributes: true,
    });
    document.addEventListener('input', report, true);
    report();
  }
  if (document.documentElement) watch();
  else document.addEventListener('DOMContentLoaded', watch);
})();
