#pragma once
// What the running application holds; shared by the handle's copies.

#include <atomic>
#include <set>

#include "app/app.hpp"
#include "app/menu.hpp"

namespace velto {

namespace platform {
struct WebWindow;
}

struct AppState {
    Context context;
    std::vector<Plugin> plugins;  // the shell's core families first, then the registered plugins
    std::set<std::string, std::less<>> plugin_names;  // of `plugins`
    std::set<std::string, std::less<>> own_commands;  // granted names that name no plugin
    SetupHook setup;
    InvokeHandler invoke_handler;
    NavigationRefusedHook on_navigation_refused;
    std::vector<platform::WebWindow*> windows;  // event-loop thread only
    std::optional<MenuEntry> app_menu;
    MenuEventHandler menu_handler;
    std::atomic<bool> loop_running{false};
    std::atomic<int> exit_code{0};
};

}  // namespace velto
