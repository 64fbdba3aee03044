#pragma once
// What the portable shell asks of the operating system layer.

#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window_system.hpp"

namespace velto {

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

// The user's credential store (whose waits turn the loop through `wait`) and the running system's facts.
std::unique_ptr<CredentialStore> make_credential_store(LoopWait wait);
std::unique_ptr<SystemInfo> make_system_info();

struct OsFacts {
    std::string eol, os_type, platform, family, version, arch, exe_extension;
};
OsFacts os_facts();

}  // namespace platform
}  // namespace velto
