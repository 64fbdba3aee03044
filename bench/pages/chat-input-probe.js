// Appended to the "/env.js" of the chat start-up benchmark: once the chat input holds the focus,
// tells the simulator, with the page times (ms since the page's time origin) of the steps on
// the way there.
(function () {
  var steps = { page: 0 };
  document.addEventListener('DOMContentLoaded', function () {
    steps.script = performance.now();
  });
  // The native commands go through fetch; the session is restored once the tokens are saved.
  var fetchPage = window.fetch;
  window.fetch = function (address) {
    var answer = fetchPage.apply(this, arguments);
    if (String(address).indexOf('/save_tokens') !== -1) {
      answer.then(function () {
        steps.session = steps.session || performance.now();
      }, function () {});
    }
    return answer;
  };
  var shown = new MutationObserver(function () {
    if (document.querySelector('.tvq-chat-input')) {
      steps.input = performance.now();
      shown.disconnect();
    }
  });
  shown.observe(document.documentElement, { childList: true, subtree: true });
  var timer = setInterval(function () {
    var active = document.activeElement;
    if (!active || active.tagName !== 'TEXTAREA' || !active.closest('.tvq-chat-input')) return;
    clearInterval(timer);
    steps.focus = performance.now();
    var requests = performance.getEntriesByType('resource').filter(function (entry) {
      return /^https?:/.test(entry.name) && entry.responseEnd < steps.input;
    });
    requests.forEach(function (entry) {
      if (entry.name.indexOf('/users/me') !== -1) steps.profile = steps.profile || entry.startTime;
      steps.answers = Math.max(steps.answers || 0, entry.responseEnd);
    });
    fetchPage(window.env.AUTHORIZATION_URL + '/bench/chat-input-focused', {
      method: 'POST',
      headers: { 'Content-Type': 'text/plain' },
      body: JSON.stringify({ origin: performance.timeOrigin, steps: steps }),
    });
  }, 5);
})();
