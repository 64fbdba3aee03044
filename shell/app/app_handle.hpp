#pragma once

#include <memory>

namespace velto {

struct AppState;

// Shared by the event loop, commands and background tasks; safe to copy to any thread.
struct AppHandle {
    std::shared_ptr<AppState> state;
};

}  // namespace velto
