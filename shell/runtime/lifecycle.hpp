#pragma once
// The application's life over the window system: its windows from the configuration, the setup
// step, the pages, the event loop and the exit code.

#include "app/app_handle.hpp"

namespace velto {

// Creates the windows, runs the setup hook, loads the pages and runs the loop; answers the exit
// code (101 when a window or the setup step fails).
int run_event_loop(const AppHandle& app);

}  // namespace velto
