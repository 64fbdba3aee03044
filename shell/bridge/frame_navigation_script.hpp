#pragma once
// The shell's script in every framed page (in its own script world): it tells the window which
// links and forms the page follows in its own frame, since the web view reports a navigation
// without the frame it is for. What it does not report never leads the window away.

namespace velto {

inline constexpr const char* kShellScriptWorld = "velto-shell";
inline constexpr const char* kFrameNavigationChannel = "veltoFrameNavigation";
inline constexpr const char* kFrameCommandChannel = "velto";

inline constexpr const char* kFrameNavigationScript = R"js((() => {
  if (window.top === window.self) return;
  const channel = window.webkit.messageHandlers.veltoFrameNavigation;
  // The page's own named fields cannot stand in for these (a form input named "target").
  const attribute = (element, name) => Element.prototype.getAttribute.call(element, name);
  const formAction = Object.getOwnPropertyDescriptor(HTMLFormElement.prototype, 'action').get;
  const ownFrame = (target) => {
    const base = document.querySelector('base[target]');
    const name = (target ?? (base ? attribute(base, 'target') : '') ?? '').trim().toLowerCase();
    return name === '' || name === '_self' || (name === '_parent' && window.parent !== window.top);
  };
  window.addEventListener('click', (event) => {
    if (event.ctrlKey || event.shiftKey || event.metaKey || event.altKey) return;
    const anchor = event.composedPath().find((node) => node && (node.nodeName === 'A' || node.nodeName === 'AREA'));
    if (!anchor || typeof anchor.href !== 'string' || !anchor.href || !ownFrame(attribute(anchor, 'target'))) return;
    channel.postMessage({ kind: 'link', address: anchor.href });
  }, true);
  window.addEventListener('submit', (event) => {
    const form = event.target;
    if (!(form instanceof HTMLFormElement)) return;
    const submitter = event.submitter;
    const target = submitter && submitter.hasAttribute('formtarget') ? attribute(submitter, 'formtarget') : attribute(form, 'target');
    if (!ownFrame(target)) return;
    const address = submitter && submitter.hasAttribute('formaction') ? submitter.formAction : formAction.call(form);
    channel.postMessage({ kind: 'form', address });
  }, true);
})();)js";

}  // namespace velto
