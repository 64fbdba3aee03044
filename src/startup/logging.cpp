/*
 * Sets logging to stdout and a file, at Info and above, kept only for targets starting with
 * "app_".
 */
#include "startup/logging.hpp"

namespace app_lib {

bool app_log_filter(velto::Level, std::string_view target) { return target.starts_with("app_"); }

velto::LogConfig logging_config() {
    velto::LogConfig config;
    config.max_level = velto::Level::Info;
    config.filter = &app_log_filter;
    config.to_stdout = true;
    // Caps the log file at 10,485,760 bytes, which is 10 MiB.
    config.max_file_size = kMaxLogFileSize;
    return config;
}

}  // namespace app_lib
