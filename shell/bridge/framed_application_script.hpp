#pragma once
// The shell's script at the start of every framed document (in the shell's script world): a
// copy of the application's own page inside a frame, which another page put there, stops before
// any of its scripts run. It would share the window's storage and reach the window's page as
// its own origin, and take embedding messages from the page around it. The engine does not
// apply `frame-ancestors` to documents of the local scheme. An empty page takes its place, so
// that the frame's load ends as a refused frame's does instead of never.

namespace velto {

inline constexpr const char* kFramedApplicationScript = R"js((() => {
  if (window.top === window.self || window.location.protocol !== 'velto:') return;
  window.stop();
  document.documentElement?.replaceChildren();
  window.location.replace('about:blank');
})();)js";

}  // namespace velto
