#pragma once
// What the running application holds; shared by the handle's copies.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <set>

#include "app/app.hpp"
#include "app/menu.hpp"
#include "platform/credential_store.hpp"
#include "platform/system_info.hpp"

namespace velto {

namespace platform {
struct WebWindow;
}

struct OpenWindow {
    std::string label;
    platform::WebWindow* window;
};

struct AppState {
    Context context;
    std::vector<Plugin> plugins;                      // the shell's core families first, then the registered plugins
    std::set<std::string, std::less<>> plugin_names;  // of `plugins`
    std::set<std::string, std::less<>> own_commands;  // granted names that name no plugin
    std::unique_ptr<CredentialStore> credentials;     // built once, with the application
    std::unique_ptr<SystemInfo> system;
    SetupHook setup;
    InvokeHandler invoke_handler;
    NavigationRefusedHook on_navigation_refused;
    PagesLoadingHook on_pages_loading;
    std::vector<OpenWindow> windows;  // event-loop thread only
    int open_windows = 0;             // of `windows`, not yet destroyed
    std::optional<MenuEntry> app_menu;
    MenuEventHandler menu_handler;
    std::atomic<bool> loop_running{false};
    std::atomic<bool> ending{false};  // an exit was asked for
    std::atomic<int> exit_code{0};
    // Event-loop thread only. Until the setup step has returned, and while a wait turns the
    // loop, the page's calls are held, then answered in the order they came: commands still
    // run one at a time.
    bool serving = false;
    int turning_waits = 0;
    std::deque<std::function<void()>> held_calls;
    bool release_scheduled = false;
    // Work on other threads that must clean up before the process ends (ExitHold).
    std::mutex holds_lock;
    std::condition_variable holds_released;
    int exit_holds = 0;
};

}  // namespace velto
