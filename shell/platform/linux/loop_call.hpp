#pragma once
// Work handed to the event loop, to run on its thread once the loop turns.

#include <functional>

namespace velto::platform {

// Runs `call` once, at the loop's next turn, at the priority of its ordinary events.
void call_from_loop(std::function<void()> call);

}  // namespace velto::platform
