/*
 * Lets waits turn the event loop on its own thread and holds back page calls that arrive while the
 * application is not serving or a wait is turning the loop. turning_waits counts nested waits. The
 * last wait to end schedules the held calls to run, in arrival order, on an idle turn.
 */
#include "runtime/loop_wait.hpp"

#include "app/app_state.hpp"
#include "platform/window_system.hpp"

namespace velto {
namespace {

bool calls_held(const AppState& state) { return !state.serving || state.turning_waits > 0; }

void run_held_calls(AppState& state) {
    // Cleared first, so a held call that starts a wait of its own can have that wait's end
    // schedule the rest.
    state.release_scheduled = false;
    // A call that waits itself holds the ones after it; its wait's end releases them again.
    while (!state.held_calls.empty() && !calls_held(state) && !state.ending) {
        std::function<void()> call = std::move(state.held_calls.front());
        state.held_calls.pop_front();
        call();
    }
}

}  // namespace

WaitEnd turn_loop_until(AppState* state, const std::function<bool()>& done, std::chrono::milliseconds bound) {
    if (state != nullptr) ++state->turning_waits;
    WaitEnd end = WaitEnd::Done;
    bool ending = false;
    // When done() answers true, `ending` is never evaluated, so Done wins over Ending.
    if (!platform::turn_loop_until([&] { return done() || (ending = state != nullptr && state->ending); }, bound))
        end = WaitEnd::TimedOut;
    else if (ending)
        end = WaitEnd::Ending;
    if (state != nullptr && --state->turning_waits == 0) release_held_calls(*state);
    return end;
}

bool hold_call(AppState& state, std::function<void()> call) {
    // A non-empty queue also holds the call, so it cannot run ahead of calls held earlier.
    if (!calls_held(state) && state.held_calls.empty()) return false;
    state.held_calls.push_back(std::move(call));
    return true;
}

void release_held_calls(AppState& state) {
    if (state.release_scheduled || state.held_calls.empty()) return;
    state.release_scheduled = true;
    platform::run_when_idle([&state] { run_held_calls(state); });
}

}  // namespace velto
