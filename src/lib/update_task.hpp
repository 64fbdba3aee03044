#pragma once

#include "app.hpp"

namespace app_lib {

// Starts the background update check, detached; nothing waits for it.
void start_update_task(const velto::AppHandle& app);

}  // namespace app_lib
