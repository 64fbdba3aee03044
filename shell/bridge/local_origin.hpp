#pragma once
// The origins the shell serves: the embedded assets under the local origin, the pages' native
// calls under the IPC origin.

#include <string>
#include <string_view>

namespace velto {

inline constexpr std::string_view kLocalScheme = "velto";
inline constexpr std::string_view kLocalHost = "localhost";
inline constexpr std::string_view kLocalOrigin = "velto://localhost";
inline constexpr const char* kIpcScheme = "ipc";
inline constexpr std::string_view kIpcOrigin = "ipc://localhost";

// The address a window opens for its configured page: the bare origin followed by "/" for
// "index.html", otherwise the origin followed by the page's path.
inline std::string local_page_url(std::string_view page) {
    if (page == "index.html" || page == "/index.html" || page.empty()) return std::string(kLocalOrigin) + "/";
    std::string url(kLocalOrigin);
    if (!page.starts_with('/')) url += '/';
    url += page;
    return url;
}

}  // namespace velto
