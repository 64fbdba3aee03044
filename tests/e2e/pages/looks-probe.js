// Appended to the "/env.js" of the looks test, which has no pointer of its own: Ctrl+Alt with a
// letter clicks what a user would click for one view, and once that view is up and every finite
// transition has ended the simulator is told, by a request to "/looks/<letter>?text=" with the
// view's text. At load it tells the page's preferred languages, by "/looks/languages?tags=".
(function () {
  // `texts`: the text in English and in French.
  function byText(selector, texts) {
    return Array.prototype.find.call(document.querySelectorAll(selector), function (element) {
      return [].concat(texts).indexOf((element.getAttribute('aria-label') || element.textContent || '').trim()) !== -1;
    });
  }
  function click(element) {
    if (element) element.click();
    return element;
  }
  // Each action: what it clicks, and the element whose presence says the view is up.
  var ACTIONS = {
    b: function () {
      click(document.querySelector('.tvq-header__burger-menu-btn'));
      return '.tvq-chat-side-nav:not(.tvq-side-nav--closed)';
    },
    o: function () {
      click(document.querySelector('.tvq-header__action'));
      return '.tvq-drawer';
    },
    p: function () {
      click(document.querySelector('.tvq-header__menu button'));
      return '.tvq-header__menu__items';
    },
    d: function () {
      click(byText('.tvq-side-nav__link', 'Mes documents'));
      return new Promise(function (resolve) {
        // Below lg the footer gathers its controls in one menu.
        var timer = setInterval(function () {
          if (
            !document.querySelector('.lmk-documents__card') &&
            !click(byText('button, [role="menuitem"]', ['See documents panel', 'Afficher le panneau des documents']))
          ) {
            var menu = byText('button', ["Assistant's options", "Options de l'assistant"]);
            if (menu && menu.getAttribute('aria-expanded') !== 'true') menu.click();
            return;
          }
          clearInterval(timer);
          resolve('.lmk-documents__card');
        }, 50);
      });
    },
    // Deletes the first document through its options menu.
    x: function () {
      click(document.querySelector('.lmk-documents__card button[aria-label="Options"]'));
      return new Promise(function (resolve) {
        var timer = setInterval(function () {
          if (!click(byText('[role="menuitem"]', ['Delete', 'Supprimer']))) return;
          clearInterval(timer);
          resolve('.lmk-notification--show');
        }, 50);
      });
    },
    n: function () {
      window.location.assign('/introuvable/page');
      return null;
    },
  };
  function settled() {
    return document.getAnimations().every(function (animation) {
      var timing = animation.effect && animation.effect.getComputedTiming();
      return animation.playState !== 'running' || (timing && timing.iterations === Infinity);
    });
  }
  function report(letter, ready) {
    var timer = setInterval(function () {
      if (!document.querySelector(ready) || !settled()) return;
      clearInterval(timer);
      // Two frames more, so that what stands still is also painted.
      requestAnimationFrame(function () {
        requestAnimationFrame(function () {
          var text = document.querySelector(ready).innerText.slice(0, 500);
          fetch(window.env.AUTHORIZATION_URL + '/looks/' + letter + '?text=' + encodeURIComponent(text)).catch(
            function () {},
          );
        });
      });
    }, 50);
  }
  fetch(
    window.env.AUTHORIZATION_URL + '/looks/languages?tags=' + encodeURIComponent(navigator.languages.join(',')),
  ).catch(function () {});
  window.addEventListener(
    'keydown',
    function (event) {
      var action = event.ctrlKey && event.altKey && ACTIONS[event.key.toLowerCase()];
      if (!action) return;
      event.preventDefault();
      Promise.resolve(action()).then(function (ready) {
        if (ready) report(event.key.toLowerCase(), ready);
      });
    },
    true,
  );
})();
