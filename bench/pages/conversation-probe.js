// Appended to the "/env.js" of the long-conversation benchmark, after `window.benchConversation`
// ({ questions, report }): once the chat input is there, asks that many questions in one
// conversation as a person at the keyboard does, and after each finished answer tells
// `report` + "/answer" the times in ms: from Enter to the answer painted, the median keystroke
// (the key handled and the page laid out again), the longest stall of the page meanwhile.
(function () {
  var bench = window.benchConversation;
  var setValue = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value').set;
  var input = function () {
    return document.querySelector('.tvq-chat-input textarea');
  };
  var nextFrame = function () {
    return new Promise(function (resolve) {
      requestAnimationFrame(function () {
        setTimeout(resolve);
      });
    });
  };
  var median = function (values) {
    var sorted = values.slice().sort(function (a, b) {
      return a - b;
    });
    return sorted[Math.floor(sorted.length / 2)];
  };
  var post = function (path, body) {
    return fetch(bench.report + path, {
      method: 'POST',
      headers: { 'Content-Type': 'text/plain' },
      body: JSON.stringify(body),
    });
  };
  var key = function (field, name, init) {
    field.dispatchEvent(
      new KeyboardEvent('keydown', Object.assign({ key: name, bubbles: true, cancelable: true }, init)),
    );
  };
  // One character typed: its key, the new value, the input event, the layout that follows.
  var typeKey = function (field, character) {
    var began = performance.now();
    key(field, character);
    setValue.call(field, field.value + character);
    field.dispatchEvent(new InputEvent('input', { bubbles: true, data: character, inputType: 'insertText' }));
    field.dispatchEvent(new KeyboardEvent('keyup', { key: character, bubbles: true }));
    void document.body.offsetHeight;
    return performance.now() - began;
  };
  // Resolves once `check` holds, looking at every frame (an observer of every change would cost
  // the page more as the conversation grows).
  var when = function (check) {
    return new Promise(function (resolve) {
      (function look() {
        if (check()) resolve();
        else requestAnimationFrame(look);
      })();
    });
  };
  var answered = function (count) {
    return function () {
      var field = input();
      // The action bar shows under the last answer once it has ended.
      return (
        field &&
        !document.querySelector('.lmk-main-footer__stop-btn') &&
        document.getElementsByClassName('tvq-chat-message__actions').length === 1 &&
        document.getElementsByClassName('tvq-chat-message__content--human').length === count
      );
    };
  };
  // The longest gap between two timer ticks 10 ms apart, since the last `stall.reset()`.
  var stall = { longest: 0, last: 0 };
  stall.reset = function () {
    stall.longest = 0;
    stall.last = performance.now();
  };
  (function tick() {
    var now = performance.now();
    stall.longest = Math.max(stall.longest, now - stall.last - 10);
    stall.last = now;
    setTimeout(tick, 10);
  })();

  async function run() {
    await when(function () {
      return input() !== null;
    });
    for (var question = 1; question <= bench.questions; question += 1) {
      var field = input();
      var text = 'Question ' + question + ' ?';
      var keys = [];
      for (var i = 0; i < text.length; i += 1) {
        keys.push(typeKey(field, text[i]));
        await nextFrame();
      }
      stall.reset();
      var began = performance.now();
      key(input(), 'Enter');
      await when(answered(question));
      await nextFrame();
      var answerMs = performance.now() - began;
      await post('/answer', { question: question, answerMs: answerMs, keyMs: median(keys), stallMs: stall.longest });
    }
  }
  run().catch(function (error) {
    post('/failed', { error: String((error && error.stack) || error) });
  });
})();
