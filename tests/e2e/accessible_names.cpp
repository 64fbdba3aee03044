// accessible_names <pid>: every object of the program with that process id, the page's content
// included, as the accessibility bus (AT-SPI) shows it to a screen reader: one "role<TAB>name"
// line each, followed by "<TAB>description" where it has one, in tree order.

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>

#include "atspi_program.hpp"

namespace {

// Names are page text: a tab or a line break would end the field or the line.
std::string one_line(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

void print_names(AtspiAccessible* node, int depth) {
    if (depth > 64) return;
    std::string role = take_text(atspi_accessible_get_role_name(node, nullptr));
    std::string name = one_line(take_text(atspi_accessible_get_name(node, nullptr)));
    std::string description = one_line(take_text(atspi_accessible_get_description(node, nullptr)));
    if (description.empty())
        std::printf("%s\t%s\n", role.c_str(), name.c_str());
    else
        std::printf("%s\t%s\t%s\n", role.c_str(), name.c_str(), description.c_str());
    gint count = atspi_accessible_get_child_count(node, nullptr);
    for (gint i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, nullptr);
        if (child == nullptr) continue;
        print_names(child, depth + 1);
        g_object_unref(child);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<guint> pid = program_pid(argc, argv, "accessible_names");
    if (!pid) return 2;
    for_each_application(*pid, [](AtspiAccessible* app) { print_names(app, 0); });
    return 0;
}
