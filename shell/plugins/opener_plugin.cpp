#include "opener_plugin.hpp"

#include "../app_state.hpp"
#include "../command_args.hpp"
#include "../window.hpp"

namespace velto {
namespace {

// A click on a link meant for a new window, or any link with Ctrl or Shift held, that leads
// to another origin with a web, mail or phone address opens in the system's handler.
constexpr const char* kClickRule = R"js((() => {
  if (window.top !== window.self) return;
  window.addEventListener('click', (event) => {
    if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.altKey) return;
    const anchor = event.composedPath().find((node) => node && node.nodeName === 'A');
    if (!anchor || !anchor.href) return;
    if (anchor.target !== '_blank' && !event.ctrlKey && !event.shiftKey) return;
    let address;
    try {
      address = new URL(anchor.href);
    } catch {
      return;
    }
    if (address.origin === window.location.origin) return;
    if (!['http:', 'https:', 'mailto:', 'tel:'].includes(address.protocol)) return;
    const internals = window.__VELTO_INTERNALS__;
    if (!internals) return;
    event.preventDefault();
    internals.invoke('plugin:opener|open_url', { url: address.href }).catch(() => {});
  });
})();)js";

}  // namespace

Plugin opener_plugin(OpenerSettings settings) {
    Plugin plugin;
    plugin.name = "opener";
    if (settings.open_links_on_click) plugin.page_scripts.push_back(kClickRule);
    plugin.commands["open_url"] = [](const AppHandle& app, InvokeRequest& request) {
        auto url = string_arg(request, "url");
        if (!url) return request.responder.reject(url.error());
        if (!opener_allows(app.state->context.capabilities, *url))
            return request.responder.reject("Not allowed to open url " + *url);
        if (auto opened = open_with_default_handler(*url); !opened) return request.responder.reject(opened.error());
        request.responder.resolve(nullptr);
    };
    return plugin;
}

}  // namespace velto
