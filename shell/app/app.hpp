#pragma once
// The window shell's application: builder, plugins, the handle that commands and tasks hold.

#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/app_handle.hpp"
#include "app/context.hpp"
#include "bridge/invoke.hpp"

namespace velto {

class CredentialStore;
class SystemInfo;

// A plugin command: answers through the request's responder.
using PluginCommand = std::function<void(const AppHandle& app, InvokeRequest& request)>;

struct Plugin {
    std::string name;
    // Run in registration order while the application is built.
    std::function<std::expected<void, std::string>(const AppHandle&)> initialize;
    // Scripts run in every page before its own scripts.
    std::vector<std::string> page_scripts;
    // Scripts run in every framed page before its own scripts, in the shell's own script world,
    // which the page neither sees nor changes. There
    // `window.webkit.messageHandlers.velto.postMessage({cmd, args})` calls a command as the
    // window's own page does; nothing answers.
    std::vector<std::string> frame_scripts;
    // Commands by name, called as "plugin:<plugin name>|<command name>".
    std::map<std::string, PluginCommand, std::less<>> commands;
};

using SetupHook = std::function<std::expected<void, std::string>(const AppHandle&)>;
// Answers whether it took the request (and will answer it).
using InvokeHandler = std::function<bool(InvokeRequest&)>;
// Told the origin of each navigation that a window refused to follow.
using NavigationRefusedHook = std::function<void(const AppHandle&, std::string_view origin)>;
// Run once from the event loop, as soon as the windows have started loading their pages.
using PagesLoadingHook = std::function<void(const AppHandle&)>;

// Read access for commands and tasks.
const Config& app_config(const AppHandle& app);
const PackageInfo& package_info(const AppHandle& app);
std::optional<std::string> plugin_settings(const AppHandle& app, std::string_view plugin);
// The user's credential store and the running system's facts, built once with the application.
CredentialStore& credential_store(const AppHandle& app);
SystemInfo& system_info(const AppHandle& app);

enum class PathError { NoHomeDirectory, NoExecutable };
std::string_view path_error_text(PathError error);

// The user's local-data folder joined with the application identifier.
std::expected<std::filesystem::path, PathError> app_local_data_dir(const AppHandle& app);
// "logs" in the local-data directory.
std::expected<std::filesystem::path, PathError> app_log_dir(const AppHandle& app);
// The folder that holds the executable.
std::expected<std::filesystem::path, PathError> resource_dir(const AppHandle& app);

// Work on another thread that leaves files behind unless it finishes (an unpack): while a hold
// lives, the end of the application waits for it, up to a bound, once app_ending answers true.
class ExitHold {
public:
    explicit ExitHold(const AppHandle& app);
    ~ExitHold();
    ExitHold(const ExitHold&) = delete;
    ExitHold& operator=(const ExitHold&) = delete;

private:
    AppHandle app_;
};

// True once the event loop has been asked to end (or has ended); callable from any thread.
bool app_ending(const AppHandle& app);

// Asks the event loop to end with this code; callable from any thread.
void request_exit(const AppHandle& app, int code);

// The program's command-line arguments, without its path.
std::vector<std::string> command_line_args(const AppHandle& app);

// Settles what the shell holds before the process ends; callable from any thread.
void cleanup_before_exit(const AppHandle& app);

// Cleans up and starts the program again with the same arguments; this process ends.
[[noreturn]] void restart(const AppHandle& app);

}  // namespace velto
