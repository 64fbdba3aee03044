#include "runtime/loop_wait.hpp"

#include <glib.h>

#include "app/app_state.hpp"

namespace velto::platform {
namespace {

bool calls_held(const AppState& state) { return !state.serving || state.turning_waits > 0; }

gboolean run_held_calls(gpointer data) {
    auto& state = *static_cast<AppState*>(data);
    state.release_scheduled = false;
    // A call that waits itself holds the ones after it; its wait's end releases them again.
    while (!state.held_calls.empty() && !calls_held(state) && !state.ending) {
        std::function<void()> call = std::move(state.held_calls.front());
        state.held_calls.pop_front();
        call();
    }
    return G_SOURCE_REMOVE;
}

}  // namespace

WaitEnd turn_loop_until(AppState* state, const std::function<bool()>& done, std::chrono::milliseconds bound) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    // Wakes the loop when the bound has passed, should nothing else.
    bool timer_fired = false;
    guint timer = g_timeout_add(
        static_cast<guint>(bound.count()),
        [](gpointer fired) {
            *static_cast<bool*>(fired) = true;
            return G_SOURCE_REMOVE;
        },
        &timer_fired);
    if (state != nullptr) ++state->turning_waits;
    WaitEnd end = WaitEnd::Done;
    while (!done()) {
        if (state != nullptr && state->ending) {
            end = WaitEnd::Ending;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            end = WaitEnd::TimedOut;
            break;
        }
        g_main_context_iteration(nullptr, TRUE);
    }
    if (!timer_fired) g_source_remove(timer);
    if (state != nullptr && --state->turning_waits == 0) release_held_calls(*state);
    return end;
}

bool hold_call(AppState& state, std::function<void()> call) {
    if (!calls_held(state) && state.held_calls.empty()) return false;
    state.held_calls.push_back(std::move(call));
    return true;
}

void release_held_calls(AppState& state) {
    if (state.release_scheduled || state.held_calls.empty()) return;
    state.release_scheduled = true;
    g_idle_add(run_held_calls, &state);
}

}  // namespace velto::platform
