#include <glib.h>
#include <unistd.h>

#include <array>

#include "platform.hpp"

namespace velto::platform {

std::optional<std::filesystem::path> user_local_data_dir() {
    const char* dir = g_get_user_data_dir();
    if (dir == nullptr || *dir == '\0') return std::nullopt;
    return std::filesystem::path(dir);
}

std::optional<std::filesystem::path> executable_path() {
    std::array<char, 4096> buffer{};
    ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) return std::nullopt;
    return std::filesystem::path(std::string(buffer.data(), static_cast<std::size_t>(length)));
}

}  // namespace velto::platform
