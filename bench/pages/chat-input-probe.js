// Appended to the "/env.js" of the chat start-up benchmark: once the chat input holds the focus,
// tells the simulator, with the page times (ms since the page's time origin) of the steps on
// the way there and the trace of the calls the page made meanwhile (native commands and
// requests, each with its start and end).
(function () {
  var steps = { page: 0 };
  var trace = [];
  document.addEventListener('DOMContentLoaded', function () {
    steps.script = performance.now();
  });
  // The native commands go through fetch; the session is restored once the tokens are saved.
  var fetchPage = window.fetch;
  window.fetch = function (address) {
    var answer = fetchPage.apply(this, arguments);
    // Requests over http are in the page's resource timings; the native commands are not.
    if (!/^https?:/.test(String(address))) {
      var call = ['native ' + String(address).replace(/^[a-z]+:\/\/[^/]*\//, ''), performance.now()];
      trace.push(call);
      answer.then(
        function () {
          call.push(performance.now());
        },
        function () {},
      );
    }
    if (String(address).indexOf('/save_tokens') !== -1) {
      answer.then(
        function () {
          steps.session = steps.session || performance.now();
        },
        function () {},
      );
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
      trace.push([entry.name.replace(/^[a-z]+:\/\/[^/]*/, '').split('?')[0], entry.startTime, entry.responseEnd]);
      if (entry.name.indexOf('/users/me') !== -1) steps.profile = steps.profile || entry.startTime;
      steps.answers = Math.max(steps.answers || 0, entry.responseEnd);
    });
    fetchPage(window.env.AUTHORIZATION_URL + '/bench/chat-input-focused', {
      method: 'POST',
      headers: { 'Content-Type': 'text/plain' },
      body: JSON.stringify({ origin: performance.timeOrigin, steps: steps, trace: trace }),
    });
  }, 5);
})();
