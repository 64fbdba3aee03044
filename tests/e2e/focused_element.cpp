// focused_element <pid>: the element that has the keyboard focus in the program with that process
// id, as the accessibility bus (AT-SPI) shows it to a screen reader: one "role<TAB>name<TAB>x,y"
// line, the position telling apart elements of the same name. Prints nothing while none has it.

#include <cstdio>
#include <optional>
#include <string>

#include "atspi_program.hpp"

namespace {

bool is_focused(AtspiAccessible* node) {
    AtspiStateSet* states = atspi_accessible_get_state_set(node);
    if (states == nullptr) return false;
    bool focused = atspi_state_set_contains(states, ATSPI_STATE_FOCUSED);
    g_object_unref(states);
    return focused;
}

std::string describe(AtspiAccessible* node) {
    std::string line = take_text(atspi_accessible_get_role_name(node, nullptr)) + "\t" +
                       take_text(atspi_accessible_get_name(node, nullptr));
    AtspiPoint* position = nullptr;
    if (AtspiComponent* component = atspi_accessible_get_component_iface(node)) {
        position = atspi_component_get_position(component, ATSPI_COORD_TYPE_SCREEN, nullptr);
        g_object_unref(component);
    }
    line += "\t" +
            (position != nullptr ? std::to_string(position->x) + "," + std::to_string(position->y) : std::string("?"));
    g_free(position);
    return line;
}

// The containers of the focused element (window, page) are focused too; the deepest one is it.
void find_focused(AtspiAccessible* node, int depth, std::optional<std::string>& found) {
    if (depth > 64) return;
    if (is_focused(node)) found = describe(node);
    gint count = atspi_accessible_get_child_count(node, nullptr);
    for (gint i = 0; i < count; ++i) {
        AtspiAccessible* child = atspi_accessible_get_child_at_index(node, i, nullptr);
        if (child == nullptr) continue;
        find_focused(child, depth + 1, found);
        g_object_unref(child);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<guint> pid = program_pid(argc, argv, "focused_element");
    if (!pid) return 2;
    std::optional<std::string> found;
    for_each_application(*pid, [&](AtspiAccessible* app) { find_focused(app, 0, found); });
    if (found) std::printf("%s\n", found->c_str());
    return 0;
}
