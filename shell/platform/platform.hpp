#pragma once
// What the portable shell asks of the operating system layer.

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace velto {

struct AppState;
struct AppHandle;
class CredentialStore;
class SystemInfo;

namespace platform {

// The user's folder for local application data.
std::optional<std::filesystem::path> user_local_data_dir();
// The running executable's path.
std::optional<std::filesystem::path> executable_path();
// The process's command-line arguments, without the program path.
std::vector<std::string> command_line_args();
// Starts a program with these arguments, without waiting for it; answers the error number.
int start_detached(const std::filesystem::path& program, const std::vector<std::string>& args);

// The user's credential store (whose waits turn the loop of `state`) and the running system's facts.
std::unique_ptr<CredentialStore> make_credential_store(AppState& state);
std::unique_ptr<SystemInfo> make_system_info();

struct OsFacts {
    std::string eol, os_type, platform, family, version, arch, exe_extension;
};
OsFacts os_facts();

// Prepares the window system; called once while the application is built.
std::expected<void, std::string> initialize();

// Creates the windows, runs the setup hook, loads the pages and runs the loop.
int run_event_loop(const AppHandle& app);

// Ends the running loop with this code; safe from any thread.
void request_exit(AppState& state, int code);

}  // namespace platform
}  // namespace velto
