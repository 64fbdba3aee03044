// jsdom runs no animations; Headless UI transitions ask the element for them.
if (typeof Element.prototype.getAnimations !== 'function') {
  Element.prototype.getAnimations = () => [];
}
