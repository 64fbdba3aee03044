#pragma once

#include "app/app.hpp"

namespace app_lib {

// Starts the background update check, detached; nothing waits for it.
void start_update_task(const velto::AppHandle& app);

// The update task: checks, downloads and verifies a newer release and hands it to its
// installer, logging each step under "app_lib"; every failure ends it after logging.
void run_update_check(velto::AppHandle app);

}  // namespace app_lib
