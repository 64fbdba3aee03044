/*
 * Serves commands and tasks from the one AppState that every AppHandle copy shares: accessors hand
 * out references into its context, credential store and system facts. The path functions build on
 * platform queries and pass their failures on as PathError. ExitHold keeps a count of running
 * background work under holds_lock and notifies holds_released as each hold ends, so that code
 * waiting on the count can recheck it. restart flushes output, starts a detached copy of the
 * executable and ends this process at once.
 */
#include "app/app.hpp"

#include <cstdio>
#include <cstdlib>

#include "app/app_state.hpp"
#include "platform/platform.hpp"

namespace velto {

// The hold keeps its own copy of the handle, so the shared state stays alive until the destructor
// has decremented the count.
ExitHold::ExitHold(const AppHandle& app) : app_(app) {
    std::lock_guard lock(app_.state->holds_lock);
    ++app_.state->exit_holds;
}

ExitHold::~ExitHold() {
    {
        // The count drops inside its own scope, so the lock is released before notify_all and a
        // woken waiter can take it straight away.
        std::lock_guard lock(app_.state->holds_lock);
        --app_.state->exit_holds;
    }
    app_.state->holds_released.notify_all();
}

bool app_ending(const AppHandle& app) { return app.state->ending; }

const Config& app_config(const AppHandle& app) { return app.state->context.config; }

const PackageInfo& package_info(const AppHandle& app) { return app.state->context.config.package; }

CredentialStore& credential_store(const AppHandle& app) { return *app.state->credentials; }

SystemInfo& system_info(const AppHandle& app) { return *app.state->system; }

// Answers the plugin's settings as JSON text, or nullopt when the configuration has no entry under
// that name.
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
    // Reached only for a value outside the two enumerators.
    return "unknown path";
}

// With a local-data base B and the identifier "com.example.app", the answer is B/com.example.app.
std::expected<std::filesystem::path, PathError> app_local_data_dir(const AppHandle& app) {
    auto base = platform::user_local_data_dir();
    if (!base) return std::unexpected(PathError::NoHomeDirectory);
    return *base / app_config(app).identifier;
}

std::expected<std::filesystem::path, PathError> app_log_dir(const AppHandle& app) {
    auto data = app_local_data_dir(app);
    // A missing home directory reaches the caller unchanged.
    if (!data) return data;
    return *data / "logs";
}

std::expected<std::filesystem::path, PathError> resource_dir(const AppHandle&) {
    auto exe = platform::executable_path();
    if (!exe) return std::unexpected(PathError::NoExecutable);
    return exe->parent_path();
}

std::vector<std::string> command_line_args(const AppHandle&) { return platform::command_line_args(); }

void cleanup_before_exit(const AppHandle&) {
    // Log lines are written unbuffered; only the standard streams may hold text.
    std::fflush(nullptr);
}

void restart(const AppHandle& app) {
    cleanup_before_exit(app);
    // If the executable path cannot be resolved, no new process starts, yet this one still exits
    // with 0; _Exit runs no destructors or stdio flushing, which is why cleanup comes first.
    if (auto exe = platform::executable_path()) platform::start_detached(*exe, command_line_args(app));
    std::_Exit(0);
}

}  // namespace velto
