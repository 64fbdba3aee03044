// Appended to the "/env.js" of the chat start-up benchmark: once the chat input holds the focus,
// tells the simulator, with the scripts the page has loaded so far.
(function () {
  var timer = setInterval(function () {
    var active = document.activeElement;
    if (!active || active.tagName !== 'TEXTAREA' || !active.closest('.tvq-chat-input')) return;
    clearInterval(timer);
    var scripts = performance
      .getEntriesByType('resource')
      .map(function (entry) { return new URL(entry.name).pathname; })
      .filter(function (path) { return /^\/js\/.+\.js$/.test(path); });
    fetch(window.env.AUTHORIZATION_URL + '/bench/chat-input-focused?scripts=' + encodeURIComponent(scripts.join(',')));
  }, 5);
})();
