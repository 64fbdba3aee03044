// Appended to the "/env.js" of the chat start-up benchmark: tells the simulator once the chat
// input holds the focus.
(function () {
  var timer = setInterval(function () {
    var active = document.activeElement;
    if (!active || active.tagName !== 'TEXTAREA' || !active.closest('.tvq-chat-input')) return;
    clearInterval(timer);
    fetch(window.env.AUTHORIZATION_URL + '/bench/chat-input-focused');
  }, 5);
})();
