#include "app/app.hpp"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/app_state.hpp"
#include "platform/platform.hpp"
#include "plugins/core_plugins.hpp"

namespace velto {

std::shared_ptr<AppState> make_app_state(Builder builder, Context context) {
    auto state = std::make_shared<AppState>();
    state->context = std::move(context);
    state->plugins = core_plugins();
    for (Plugin& plugin : builder.plugins) state->plugins.push_back(std::move(plugin));
    for (const Plugin& plugin : state->plugins) state->plugin_names.insert(plugin.name);
    for (const auto& [command, grants] : state->context.capabilities.grants)
        if (!command.starts_with("plugin:")) state->own_commands.insert(command);
    state->setup = std::move(builder.setup);
    state->invoke_handler = std::move(builder.invoke_handler);
    state->on_navigation_refused = std::move(builder.on_navigation_refused);
    return state;
}

std::expected<App, std::string> build_app(Builder builder, Context context) {
    auto state = make_app_state(std::move(builder), std::move(context));
    state->credentials = platform::make_credential_store(*state);
    state->system = platform::make_system_info();
    App app{AppHandle{state}};
    for (const Plugin& plugin : state->plugins) {
        if (!plugin.initialize) continue;
        if (auto done = plugin.initialize(app.handle); !done)
            return std::unexpected("failed to setup plugin `" + plugin.name + "`: " + done.error());
    }
    if (auto ready = platform::initialize(); !ready) return std::unexpected(ready.error());
    return app;
}

namespace {

// How long the end of the application waits for the exit holds.
constexpr std::chrono::seconds kExitHoldBound{10};

}  // namespace

int run_app(App app) {
    int code = platform::run_event_loop(app.handle);
    AppState& state = *app.handle.state;
    std::unique_lock lock(state.holds_lock);
    state.ending = true;
    state.holds_released.wait_for(lock, kExitHoldBound, [&] { return state.exit_holds == 0; });
    return code;
}

ExitHold::ExitHold(const AppHandle& app) : app_(app) {
    std::lock_guard lock(app_.state->holds_lock);
    ++app_.state->exit_holds;
}

ExitHold::~ExitHold() {
    {
        std::lock_guard lock(app_.state->holds_lock);
        --app_.state->exit_holds;
    }
    app_.state->holds_released.notify_all();
}

bool app_ending(const AppHandle& app) { return app.state->ending; }

const Config& app_config(const AppHandle& app) { return app.state->context.config; }

const PackageInfo& package_info(const AppHandle& app) { return app.state->context.config.package; }

const AssetIndex& app_assets(const AppHandle& app) { return app.state->context.assets; }

CredentialStore& credential_store(const AppHandle& app) { return *app.state->credentials; }

SystemInfo& system_info(const AppHandle& app) { return *app.state->system; }

std::optional<std::string> plugin_settings(const AppHandle& app, std::string_view plugin) {
    const auto& plugins = app.state->context.config.plugins;
    if (auto it = plugins.find(plugin); it != plugins.end()) return it->second;
    return std::nullopt;
}

std::string_view path_error_text(PathError error) {
    switch (error) {
        case PathError::NoHomeDirectory: return "unknown path";
        case PathError::NoExecutable: return "could not resolve the executable's directory";
    }
    return "unknown path";
}

std::expected<std::filesystem::path, PathError> app_local_data_dir(const AppHandle& app) {
    auto base = platform::user_local_data_dir();
    if (!base) return std::unexpected(PathError::NoHomeDirectory);
    return *base / app_config(app).identifier;
}

std::expected<std::filesystem::path, PathError> app_log_dir(const AppHandle& app) {
    auto data = app_local_data_dir(app);
    if (!data) return data;
    return *data / "logs";
}

std::expected<std::filesystem::path, PathError> resource_dir(const AppHandle&) {
    auto exe = platform::executable_path();
    if (!exe) return std::unexpected(PathError::NoExecutable);
    return exe->parent_path();
}

void request_exit(const AppHandle& app, int code) { platform::request_exit(*app.state, code); }

std::vector<std::string> command_line_args(const AppHandle&) { return platform::command_line_args(); }

void cleanup_before_exit(const AppHandle&) {
    // Log lines are written unbuffered; only the standard streams may hold text.
    std::fflush(nullptr);
}

void restart(const AppHandle& app) {
    cleanup_before_exit(app);
    if (auto exe = platform::executable_path()) platform::start_detached(*exe, command_line_args(app));
    std::_Exit(0);
}

}  // namespace velto
