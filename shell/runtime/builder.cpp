/*
 * Puts the application state together from the builder and the context. It builds the app by
 * creating the credential store and system info, then initializes the plugins in order before
 * preparing the window system. run_app runs the event loop, then waits a bounded time for the exit
 * holds to drop to zero before answering the exit code.
 */
#include "runtime/builder.hpp"

#include <chrono>

#include "app/app_state.hpp"
#include "platform/platform.hpp"
#include "platform/window_system.hpp"
#include "plugins/core_plugins.hpp"
#include "runtime/lifecycle.hpp"
#include "runtime/loop_wait.hpp"

namespace velto {

std::shared_ptr<AppState> make_app_state(Builder builder, Context context) {
    auto state = std::make_shared<AppState>();
    state->context = std::move(context);
    // The core families go first, so the plugin order is the core families followed by the
    // builder's plugins.
    state->plugins = core_plugins();
    for (Plugin& plugin : builder.plugins) state->plugins.push_back(std::move(plugin));
    // Names are kept in a set, so a duplicate name is recorded once.
    for (const Plugin& plugin : state->plugins) state->plugin_names.insert(plugin.name);
    for (const auto& [command, grants] : state->context.capabilities.grants)
        if (!command.starts_with("plugin:")) state->own_commands.insert(command);
    state->setup = std::move(builder.setup);
    state->invoke_handler = std::move(builder.invoke_handler);
    state->on_navigation_refused = std::move(builder.on_navigation_refused);
    state->on_pages_loading = std::move(builder.on_pages_loading);
    return state;
}

std::expected<App, std::string> build_app(Builder builder, Context context) {
    auto state = make_app_state(std::move(builder), std::move(context));
    // A raw pointer is captured because the state owns the credential store. A shared_ptr inside
    // its wait function would make the state own itself.
    AppState* waiting = state.get();
    state->credentials =
        platform::make_credential_store([waiting](const std::function<bool()>& done, std::chrono::milliseconds bound) {
            return turn_loop_until(waiting, done, bound);
        });
    state->system = platform::make_system_info();
    App app{AppHandle{state}};
    for (const Plugin& plugin : state->plugins) {
        if (!plugin.initialize) continue;
        // The first initializer that fails stops the build. Later plugins are not initialized and
        // platform::initialize is not called.
        if (auto done = plugin.initialize(app.handle); !done)
            return std::unexpected("failed to setup plugin `" + plugin.name + "`: " + done.error());
    }
    // The window system is prepared only after every plugin has been initialized.
    if (auto ready = platform::initialize(); !ready) return std::unexpected(ready.error());
    return app;
}

namespace {

// How long the end of the application waits for the exit holds.
constexpr std::chrono::seconds kExitHoldBound{10};

}  // namespace

int run_app(App app) {
    int code = run_event_loop(app.handle);
    AppState& state = *app.handle.state;
    std::unique_lock lock(state.holds_lock);
    state.ending = true;
    // Waits at most kExitHoldBound (10 seconds) for exit_holds to reach zero. After that the code
    // is returned anyway.
    state.holds_released.wait_for(lock, kExitHoldBound, [&] { return state.exit_holds == 0; });
    return code;
}

}  // namespace velto
