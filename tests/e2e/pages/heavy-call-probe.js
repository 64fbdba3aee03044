// Appended to the "/env.js" of the IPC limits test: once the chat screen is up, the page times its
// own get_app_data, sends an oversized save_tokens and frames a page of another origin that posts
// an oversized call; while that call is on its way the page times get_app_data again. The timings
// go to the simulator at "/probe/heavy-call".
(function () {
  var simulator = window.env.AUTHORIZATION_URL;
  function report(body) {
    return fetch(simulator + '/probe/heavy-call', { method: 'POST', body: JSON.stringify(body) });
  }
  function timed(cmd, args) {
    var started = performance.now();
    return window.__VELTO_INTERNALS__.invoke(cmd, args).then(
      function () {
        return { ok: true, ms: performance.now() - started };
      },
      function (error) {
        return { error: error, ms: performance.now() - started };
      },
    );
  }
  window.addEventListener('message', function (event) {
    if (!event.data || event.data.heavyCall !== 'sending') return;
    timed('get_app_data').then(function (during) {
      report({ during: during });
    });
  });
  var wait = setInterval(function () {
    if (!document.querySelector('textarea')) return;
    clearInterval(wait);
    timed('get_app_data')
      .then(function (before) {
        return timed('save_tokens', { accessToken: 'x'.repeat(2 * 1048576), refreshToken: 'r', idToken: 'i' }).then(
          function (oversized) {
            return report({ before: before, oversized: oversized });
          },
        );
      })
      .then(function () {
        var frame = document.createElement('iframe');
        frame.src = simulator + '/source-pages/lourd.html';
        frame.style.cssText = 'position:fixed;bottom:0;right:0;width:10px;height:10px;border:0';
        document.body.appendChild(frame);
      });
  }, 200);
})();
