#pragma once

namespace app_lib {

// The process entry: calls `run`.
void app_main();

// Assembles the window shell and runs it; ends the process with the application's exit code.
[[noreturn]] void run();

}  // namespace app_lib
