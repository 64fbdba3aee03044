#pragma once
// What the running application holds; shared by the handle's copies.

#include <atomic>

#include "app.hpp"

namespace velto {

struct AppState {
    Context context;
    std::vector<Plugin> plugins;
    SetupHook setup;
    InvokeHandler invoke_handler;
    std::atomic<bool> loop_running{false};
    std::atomic<int> exit_code{0};
};

}  // namespace velto
