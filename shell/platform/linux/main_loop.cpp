/*
 * Wraps the GTK main loop: starting GTK, running and quitting the loop, turning it by hand until a
 * condition holds, and three ways to schedule work on it. Scheduled work is heap-allocated and is
 * freed by delete_work after its single run.
 */
#include <gtk/gtk.h>

#include "platform/window_system.hpp"

namespace velto::platform {
namespace {

using Work = std::function<void()>;

gboolean run_work(gpointer data) {
    (*static_cast<Work*>(data))();
    return G_SOURCE_REMOVE;
}

void delete_work(gpointer data) { delete static_cast<Work*>(data); }

}  // namespace

std::expected<void, std::string> initialize() {
    if (!gtk_init_check(nullptr, nullptr)) return std::unexpected("failed to initialize gtk");
    return {};
}

void run_loop() { gtk_main(); }

void quit_loop() { gtk_main_quit(); }

// Returns true once done() holds and false when the bound passes first. The timer only wakes an
// iteration that would otherwise block; the deadline check decides. For example, with a 5000 ms
// bound and done() never true, iterations block until the timer fires near 5 s, then the deadline
// check returns false.
bool turn_loop_until(const std::function<bool()>& done, std::chrono::milliseconds bound) {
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
    bool finished = true;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            finished = false;
            break;
        }
        g_main_context_iteration(nullptr, TRUE);
    }
    // A timer that has fired already removed itself by returning G_SOURCE_REMOVE, so only a
    // pending one is removed here.
    if (!timer_fired) g_source_remove(timer);
    return finished;
}

void wake_loop() { g_main_context_wakeup(nullptr); }

// g_main_context_invoke may run the work at once when called on the thread that owns the loop;
// otherwise it queues the work.
void run_on_loop(std::function<void()> work) {
    g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, run_work, new Work(std::move(work)), delete_work);
}

void run_at_next_turn(std::function<void()> work) {
    g_idle_add_full(G_PRIORITY_DEFAULT, run_work, new Work(std::move(work)), delete_work);
}

// Idle priority runs the work only after pending default-priority events.
void run_when_idle(std::function<void()> work) {
    g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, run_work, new Work(std::move(work)), delete_work);
}

}  // namespace velto::platform
