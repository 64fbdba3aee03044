#pragma once

#include <string_view>

#include "app/log.hpp"

namespace app_lib {

inline constexpr std::string_view kLogTarget = "app_lib";
inline constexpr std::uintmax_t kMaxLogFileSize = 10'485'760;

// Keeps only the program's own records: targets that begin with "app_".
bool app_log_filter(velto::Level level, std::string_view target);

// The logging settings `run` gives the logging plugin.
velto::LogConfig logging_config();

}  // namespace app_lib
