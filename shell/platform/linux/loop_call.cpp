/*
 * Schedules a heap copy of the call as a one-shot idle source at default priority; GLib deletes
 * the copy through the destroy notify after it has run.
 */
#include "loop_call.hpp"

#include <glib.h>

namespace velto::platform {

void call_from_loop(std::function<void()> call) {
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(call)), [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

}  // namespace velto::platform
