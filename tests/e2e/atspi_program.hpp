// What the test tools share to read a program on the accessibility bus (AT-SPI): the program's
// process id from the command line, its application nodes, and the texts the bus hands over.
#pragma once

#include <atspi/atspi.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

// A text the bus handed over, freed.
inline std::string take_text(gchar* text) {
    std::string copy = text != nullptr ? text : "";
    g_free(text);
    return copy;
}

// `<tool> <pid>`: the process id, once the bus is up; says what is wrong otherwise.
inline std::optional<guint> program_pid(int argc, char** argv, const char* tool) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <pid>\n", tool);
        return std::nullopt;
    }
    if (atspi_init() > 1) {
        std::fprintf(stderr, "%s: no accessibility bus\n", tool);
        return std::nullopt;
    }
    return static_cast<guint>(std::strtoul(argv[1], nullptr, 10));
}

// Calls `visit` with each application node of the program with process id `pid`.
template <typename Visit>
void for_each_application(guint pid, Visit visit) {
    AtspiAccessible* desktop = atspi_get_desktop(0);
    gint count = atspi_accessible_get_child_count(desktop, nullptr);
    for (gint i = 0; i < count; ++i) {
        AtspiAccessible* app = atspi_accessible_get_child_at_index(desktop, i, nullptr);
        if (app == nullptr) continue;
        if (atspi_accessible_get_process_id(app, nullptr) == pid) visit(app);
        g_object_unref(app);
    }
    g_object_unref(desktop);
}
