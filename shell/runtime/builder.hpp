#pragma once
// Puts the application together: the shell's core command families, the registered plugins,
// the hooks, and the platform's services.

#include <expected>
#include <memory>
#include <string>
#include <vector>

#include "app/app.hpp"

namespace velto {

struct Builder {
    std::vector<Plugin> plugins;
    SetupHook setup;
    InvokeHandler invoke_handler;
    NavigationRefusedHook on_navigation_refused;
    PagesLoadingHook on_pages_loading;
};

struct App {
    AppHandle handle;
};

// The state of an application built from `builder` and `context`, before its plugins are
// initialised: the shell's core families first, then the builder's plugins.
std::shared_ptr<AppState> make_app_state(Builder builder, Context context);

// Initialises the plugins in order; the error text names what failed.
std::expected<App, std::string> build_app(Builder builder, Context context);

// Runs the event loop until the application exits; answers the exit code.
int run_app(App app);

}  // namespace velto
