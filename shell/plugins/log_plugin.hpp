#pragma once
// The logging plugin: installs the process-wide logger when the application is built, with its
// file "<product name>.log" in the log directory.

#include "app/app.hpp"
#include "app/log.hpp"

namespace velto {

// `config.file_dir` and `config.file_name` are filled in from the application.
Plugin log_plugin(LogConfig config);

}  // namespace velto
