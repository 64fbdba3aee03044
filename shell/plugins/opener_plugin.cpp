#include "plugins/opener_plugin.hpp"

#include "app/app_state.hpp"
#include "app/window.hpp"
#include "bridge/command_args.hpp"
#include "bridge/local_origin.hpp"

namespace velto {
namespace {

// A click on a link meant for a new window, or any link with Ctrl or Shift held, that leads
// to another origin than the window's page with a web, mail or phone address opens in the
// system's handler. The rule holds in the application's own page, which hands the link over
// through the bridge, and in framed pages, which cannot open a window of their own: there the
// shell's own script hands it over, and only for the user's click, so that a framed page's
// script cannot open the system's handler.
constexpr const char* kClickRule = R"js((() => {
  if ((window.top === window.self) !== FOR_TOP_FRAME) return;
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
    if (address.origin === WINDOW_ORIGIN) return;
    if (!['http:', 'https:', 'mailto:', 'tel:'].includes(address.protocol)) return;
    HAND_OVER
  });
})();)js";

constexpr const char* kPageHandOver = R"js(const internals = window.__VELTO_INTERNALS__;
    if (!internals) return;
    event.preventDefault();
    internals.invoke('plugin:opener|open_url', { url: address.href }).catch(() => {});)js";

constexpr const char* kFrameHandOver = R"js(const channel = window.webkit && window.webkit.messageHandlers.velto;
    if (!event.isTrusted || !channel) return;
    event.preventDefault();
    channel.postMessage({ cmd: 'plugin:opener|open_url', args: { url: address.href } });)js";

std::string click_rule(bool top_frame) {
    std::string rule = kClickRule;
    auto replace = [&rule](std::string_view placeholder, std::string_view text) {
        rule.replace(rule.find(placeholder), placeholder.size(), text);
    };
    replace("FOR_TOP_FRAME", top_frame ? "true" : "false");
    replace("WINDOW_ORIGIN", top_frame ? "window.location.origin" : "'" + std::string(kLocalOrigin) + "'");
    replace("HAND_OVER", top_frame ? kPageHandOver : kFrameHandOver);
    return rule;
}

}  // namespace

Plugin opener_plugin(OpenerSettings settings) {
    Plugin plugin;
    plugin.name = "opener";
    if (settings.open_links_on_click) {
        plugin.page_scripts.push_back(click_rule(true));
        plugin.frame_scripts.push_back(click_rule(false));
    }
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
