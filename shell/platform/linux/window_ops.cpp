#include <gio/gio.h>

#include "app/app_state.hpp"
#include "app/window.hpp"
#include "platform/linux/web_window.hpp"

namespace velto {
namespace {

platform::WebWindow* find(const AppHandle& app, std::string_view label) {
    for (platform::WebWindow* window : app.state->windows)
        if (window->label == label) return window;
    return nullptr;
}

}  // namespace

bool has_window(const AppHandle& app, std::string_view label) { return find(app, label) != nullptr; }

std::expected<void, std::string> evaluate_script(const AppHandle& app, std::string_view label, std::string_view script) {
    platform::WebWindow* window = find(app, label);
    if (window == nullptr || window->view == nullptr) return std::unexpected("the window " + std::string(label) + " has no page");
    webkit_web_view_evaluate_javascript(window->view, script.data(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
    return {};
}

std::expected<void, std::string> run_editing_command(const AppHandle& app, std::string_view label,
                                                     EditingCommand command) {
    platform::WebWindow* window = find(app, label);
    if (window == nullptr || window->view == nullptr) return std::unexpected("the window " + std::string(label) + " has no page");
    const char* name = WEBKIT_EDITING_COMMAND_COPY;
    switch (command) {
        case EditingCommand::Cut: name = WEBKIT_EDITING_COMMAND_CUT; break;
        case EditingCommand::Copy: name = WEBKIT_EDITING_COMMAND_COPY; break;
        case EditingCommand::Paste: name = WEBKIT_EDITING_COMMAND_PASTE; break;
        case EditingCommand::SelectAll: name = WEBKIT_EDITING_COMMAND_SELECT_ALL; break;
    }
    webkit_web_view_execute_editing_command(window->view, name);
    return {};
}

std::vector<std::string> preferred_languages() {
    std::vector<std::string> tags;
    for (const char* const* name = g_get_language_names(); name && *name; ++name) {
        std::string tag = *name;
        tag = tag.substr(0, tag.find_first_of(".@"));
        if (tag.empty() || tag == "C" || tag == "POSIX") continue;
        for (char& c : tag)
            if (c == '_') c = '-';
        bool seen = false;
        for (const auto& known : tags) seen = seen || known == tag;
        if (!seen) tags.push_back(tag);
    }
    return tags;
}

std::expected<void, std::string> open_with_default_handler(std::string_view address) {
    GError* error = nullptr;
    std::string uri(address);
    if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
        std::string text = error ? error->message : "failed to open " + uri;
        g_clear_error(&error);
        return std::unexpected(text);
    }
    return {};
}

}  // namespace velto
