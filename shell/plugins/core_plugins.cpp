/*
 * Builds the shell's own command families as plugins. The "app" family answers four queries about
 * the application and the shell. The other eight families are registered by name only, with no
 * commands, initializer or scripts.
 */
#include "plugins/core_plugins.hpp"

namespace velto {
namespace {

// A plugin with only its name set.
Plugin family(std::string name) {
    Plugin plugin;
    plugin.name = std::move(name);
    return plugin;
}

Plugin app_family() {
    Plugin plugin = family("app");
    plugin.commands["version"] = [](const AppHandle& app, InvokeRequest& request) {
        request.responder.resolve(app_config(app).version);
    };
    plugin.commands["name"] = [](const AppHandle& app, InvokeRequest& request) {
        request.responder.resolve(package_info(app).name);
    };
    plugin.commands["identifier"] = [](const AppHandle& app, InvokeRequest& request) {
        request.responder.resolve(app_config(app).identifier);
    };
    // Answers the shell's built-in version, not the application's version, which "version" gives.
    plugin.commands["velto_version"] = [](const AppHandle&, InvokeRequest& request) {
        request.responder.resolve(std::string(kShellVersion));
    };
    return plugin;
}

}  // namespace

std::vector<Plugin> core_plugins() {
    std::vector<Plugin> plugins{app_family()};
    for (const char* name : {"event", "image", "menu", "path", "resources", "tray", "webview", "window"})
        plugins.push_back(family(name));
    return plugins;
}

}  // namespace velto
