/*
 * Linux versions of a few platform calls, built on WebKitGTK and GLib/GIO. They run a script or an
 * editing command in a window's web view, turn the process's locale names into language tags, and
 * open an address with the desktop's default handler. None of them keeps state, and the window
 * calls act only on the view held by the WebWindow they are given.
 */
#include <gio/gio.h>

#include "app/window.hpp"
#include "platform/linux/web_window.hpp"

namespace velto {

namespace platform {

void evaluate_script(WebWindow* window, std::string_view script) {
    // The length is passed with the script, so it need not end in a null. No callback is given, so
    // the script's result and any error are dropped.
    webkit_web_view_evaluate_javascript(window->view, script.data(), static_cast<gssize>(script.size()), nullptr,
                                        nullptr, nullptr, nullptr, nullptr);
}

void run_editing_command(WebWindow* window, EditingCommand command) {
    // Starts as Copy so that `name` is set even for a value the switch does not list.
    const char* name = WEBKIT_EDITING_COMMAND_COPY;
    switch (command) {
        case EditingCommand::Cut: name = WEBKIT_EDITING_COMMAND_CUT; break;
        case EditingCommand::Copy: name = WEBKIT_EDITING_COMMAND_COPY; break;
        case EditingCommand::Paste: name = WEBKIT_EDITING_COMMAND_PASTE; break;
        case EditingCommand::SelectAll: name = WEBKIT_EDITING_COMMAND_SELECT_ALL; break;
    }
    webkit_web_view_execute_editing_command(window->view, name);
}

}  // namespace platform

std::vector<std::string> preferred_languages() {
    std::vector<std::string> tags;
    // GLib's list ends with a null entry, which stops the loop.
    for (const char* const* name = g_get_language_names(); name && *name; ++name) {
        std::string tag = *name;
        // Cuts off a codeset or modifier: "en_US.UTF-8" becomes "en_US" (then "en-US" below), and
        // "sr_RS@latin" becomes "sr_RS".
        tag = tag.substr(0, tag.find_first_of(".@"));
        if (tag.empty() || tag == "C" || tag == "POSIX") continue;
        for (char& c : tag)
            if (c == '_') c = '-';
        bool seen = false;
        // Locales that reduce to the same tag are kept once, in first-seen order. For example
        // "en_US.UTF-8" and then "en_US" give a single "en-US".
        for (const auto& known : tags) seen = seen || known == tag;
        if (!seen) tags.push_back(tag);
    }
    return tags;
}

std::expected<void, std::string> open_with_default_handler(std::string_view address) {
    GError* error = nullptr;
    std::string uri(address);
    if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, &error)) {
        // When GLib sets no error, the text falls back to naming the address.
        std::string text = error ? error->message : "failed to open " + uri;
        g_clear_error(&error);
        return std::unexpected(text);
    }
    return {};
}

}  // namespace velto
