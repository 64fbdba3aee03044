// menu_labels <pid>: the labels of the menus and menu items of the program with that process id,
// as the accessibility bus (AT-SPI) shows them to a screen reader, one "App/Reload" line each.
// Waits up to 30 s for the program to show a menu.

#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "atspi_program.hpp"

namespace {

std::string name_of(AtspiAccessible* node) { return take_text(atspi_accessible_get_name(node, nullptr)); }

void collect(AtspiAccessible* node, const std::string& path, int depth, std::vector<std::string>& lines) {
    if (depth > 32) return;
    AtspiRole role = atspi_accessible_get_role(node, nullptr);
    std::string here = path;
    if (role == ATSPI_ROLE_MENU || role == ATSPI_ROLE_MENU_ITEM) {
        here = path.empty() ? name_of(node) : path + "/" + name_of(node);
        lines.push_back(here);
    }
    gint count = atspi_accessible_get_child_count(node, nullptr);
    for (gint i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, nullptr);
        if (child == nullptr) continue;
        collect(child, here, depth + 1, lines);
        g_object_unref(child);
    }
}

std::vector<std::string> menu_lines(guint pid) {
    std::vector<std::string> lines;
    for_each_application(pid, [&](AtspiAccessible* app) { collect(app, "", 0, lines); });
    return lines;
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<guint> pid = program_pid(argc, argv, "menu_labels");
    if (!pid) return 2;
    for (int attempt = 0; attempt < 300; ++attempt) {
        auto lines = menu_lines(*pid);
        if (!lines.empty()) {
            for (const auto& line : lines) std::printf("%s\n", line.c_str());
            return 0;
        }
        usleep(100'000);
    }
    std::fprintf(stderr, "menu_labels: no menu found for process %u\n", *pid);
    return 1;
}
