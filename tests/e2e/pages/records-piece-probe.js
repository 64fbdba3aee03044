// Appended to the "/env.js" of the connectors test: when the records list adds its style element
// to the end of the head, tells the simulator the page's origin and the scripts on the stack of
// that call (the records list's script piece).
(function () {
  var head = document.head;
  var append = head.appendChild;
  head.appendChild = function (node) {
    var added = append.call(this, node);
    if (node.tagName === 'STYLE' && node.textContent.indexOf('ggl-card__container') >= 0) {
      var scripts = (new Error().stack || '').match(/[a-z]+:\/\/[^\s@()]+?\.js/g) || [];
      fetch(window.env.AUTHORIZATION_URL + '/probe/records-piece', {
        method: 'POST',
        body: JSON.stringify({ origin: location.origin, last: head.lastElementChild === node, scripts: scripts }),
      });
    }
    return added;
  };
})();
