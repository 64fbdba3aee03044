/*
 * Finds the user data directory, this executable's path and the command-line arguments through
 * GLib and /proc, and starts programs detached through spawn_program.
 */
#include <glib.h>
#include <unistd.h>

#include <array>
#include <fstream>

#include "platform/platform.hpp"
#include "posix/spawn.hpp"

namespace velto::platform {

std::optional<std::filesystem::path> user_local_data_dir() {
    const char* dir = g_get_user_data_dir();
    if (dir == nullptr || *dir == '\0') return std::nullopt;
    return std::filesystem::path(dir);
}

std::optional<std::filesystem::path> executable_path() {
    std::array<char, 4096> buffer{};
    // One byte of the buffer is kept back. readlink adds no terminator, so the returned length
    // bounds the string. A result of 0 or -1 gives nothing.
    ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return std::nullopt;
    return std::filesystem::path(std::string(buffer.data(), static_cast<std::size_t>(length)));
}

std::vector<std::string> command_line_args() {
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    std::vector<std::string> args;
    // /proc/self/cmdline separates arguments with NUL bytes; the first one, the program itself, is
    // dropped below.
    for (std::string arg; std::getline(file, arg, '\0');) args.push_back(arg);
    if (!args.empty()) args.erase(args.begin());
    return args;
}

int start_detached(const std::filesystem::path& program, const std::vector<std::string>& args) {
    pid_t pid = 0;
    return spawn_program(pid, program.string(), args);
}

}  // namespace velto::platform
