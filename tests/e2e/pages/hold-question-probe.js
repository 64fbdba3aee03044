// Put before the page probe in the "/env.js" of one session recovery test: the window's first
// question is held back until the chat input holds `window.heldUntilDraft`, so that its answer
// comes once that draft is typed. Later loads of the page hold nothing.
(function () {
  var send = window.fetch;
  window.fetch = function (resource, init) {
    var url = typeof resource === 'string' ? resource : resource.url;
    if (
      sessionStorage.getItem('probe.held') ||
      !/\/query-executions(\?|$)/.test(url) ||
      !init ||
      init.method !== 'POST'
    )
      return send.apply(this, arguments);
    sessionStorage.setItem('probe.held', '1');
    var self = this;
    var args = arguments;
    return new Promise(function (resolve) {
      function check() {
        var input = document.querySelector('textarea');
        if (!input || input.value !== window.heldUntilDraft) return;
        document.removeEventListener('input', check, true);
        resolve(send.apply(self, args));
      }
      document.addEventListener('input', check, true);
    });
  };
})();
