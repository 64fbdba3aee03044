/*
 * Reaches a window's page by its label. The first open window with that label is used. An unknown
 * label makes has_window answer false, or gives the error text without touching any window.
 */
#include "app/window.hpp"

#include "app/app_state.hpp"
#include "platform/window_system.hpp"

namespace velto {
namespace {

platform::WebWindow* find(const AppHandle& app, std::string_view label) {
    for (const OpenWindow& window : app.state->windows)
        if (window.label == label) return window.window;
    return nullptr;
}

std::string no_page(std::string_view label) { return "the window " + std::string(label) + " has no page"; }

}  // namespace

bool has_window(const AppHandle& app, std::string_view label) { return find(app, label) != nullptr; }

std::expected<void, std::string> evaluate_script(const AppHandle& app, std::string_view label,
                                                 std::string_view script) {
    platform::WebWindow* window = find(app, label);
    if (window == nullptr) return std::unexpected(no_page(label));
    // The platform call answers nothing, so success means the script was handed to the page, not
    // that it ran without error.
    platform::evaluate_script(window, script);
    return {};
}

std::expected<void, std::string> run_editing_command(const AppHandle& app, std::string_view label,
                                                     EditingCommand command) {
    platform::WebWindow* window = find(app, label);
    if (window == nullptr) return std::unexpected(no_page(label));
    platform::run_editing_command(window, command);
    return {};
}

}  // namespace velto
