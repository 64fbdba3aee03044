#pragma once
// Waiting on the event-loop thread without stopping the event loop: the window repaints, can be
// closed and takes its menu's keys while the wait lasts.

#include <chrono>
#include <functional>

#include "platform/window_system.hpp"

namespace velto {

struct AppState;
using platform::WaitEnd;

// Turns the main loop until `done` answers true, `bound` has passed or the application is
// ending (`state` may be null: no application, nothing held). Whoever makes `done` true
// from another thread wakes the loop with platform::wake_loop.
WaitEnd turn_loop_until(AppState* state, const std::function<bool()>& done, std::chrono::milliseconds bound);

// A page's call that arrives while it may not be served: kept, to run once nothing holds it.
// Answers false when the call may run now.
bool hold_call(AppState& state, std::function<void()> call);

// Runs the held calls, from the loop, as soon as nothing holds them any more.
void release_held_calls(AppState& state);

}  // namespace velto
