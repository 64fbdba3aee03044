/*
 * Builds the native menu and handles its clicks. load_translations turns a checked locale into a
 * file path under the resource folder, reads it with a size limit and parses it. menu_label looks
 * each key up in the result and falls back to English. build_app_menu fixes the item ids that
 * handle_menu_event matches to reload the main window, send it editing commands or exit.
 */
#include "startup/app_menu.hpp"

#include "app/log.hpp"
#include "app/window.hpp"
#include "posix/regular_file.hpp"
#include "startup/app_info.hpp"
#include "startup/logging.hpp"
#include "text/json_depth.hpp"
#include "text/utf8.hpp"

namespace app_lib {
namespace {

constexpr std::string_view kMainWindow = "main";

// Letters, digits, "-" and "_" only: a locale names a file in the locales folder and nothing else.
bool is_locale_name(std::string_view locale) {
    // An empty name would give the file ".json".
    if (locale.empty()) return false;
    for (char c : locale) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        // Any other character, such as "." or "/", is refused, so "../x" never forms a path;
        // "en-US" passes.
        if (!letter && !(c >= '0' && c <= '9') && c != '-' && c != '_') return false;
    }
    return true;
}

}  // namespace

nlohmann::json load_translations(const velto::AppHandle& app, const std::string& locale) {
    if (!is_locale_name(locale)) return nlohmann::json::object();
    // With no resource folder the path is relative to the current directory.
    std::filesystem::path dir = velto::resource_dir(app).value_or(std::filesystem::path());
    std::filesystem::path file = dir / "src" / "locales" / (locale + ".json");
    auto text = velto::read_regular_file(file, kMaxTranslationFileSize);
    if (text) return parse_translations(*text);
    // A missing or unreadable file is a silent miss; one that is not a regular file or too large is logged.
    using Kind = velto::FileReadError::Kind;
    // Only these two kinds are logged; other read errors return the empty object without a record.
    if (text.error().kind == Kind::NotRegular || text.error().kind == Kind::TooLarge)
        velto::log_warn(kLogTarget, "Translation file not read: " +
                                        velto::file_read_error_text(text.error(), kMaxTranslationFileSize) + ": " +
                                        file.string());
    return nlohmann::json::object();
}

nlohmann::json parse_translations(std::string_view text) {
    // Invalid UTF-8 and nesting beyond the depth check are refused before the parser sees the
    // text.
    if (!velto::is_valid_utf8(text) || !velto::json_depth_within(text)) return nlohmann::json::object();
    // Parses without exceptions: a syntax error yields a discarded value, which becomes the empty
    // object.
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    return value.is_discarded() ? nlohmann::json::object() : value;
}

std::string menu_label(const nlohmann::json& translations, std::string_view key, std::string_view english) {
    // A non-object value, or a key whose value is not a string, gives the English label.
    if (translations.is_object())
        if (auto it = translations.find(key); it != translations.end() && it->is_string())
            return it->get<std::string>();
    return std::string(english);
}

velto::MenuEntry build_app_menu(const nlohmann::json& t) {
    using velto::menu_item;
    velto::MenuEntry reload = menu_item("reload", menu_label(t, "reload", "Reload"), "F5");
    velto::MenuEntry quit = menu_item("quit", menu_label(t, "quit", "Quit"), "CmdOrCtrl+Q");
    velto::MenuEntry about = velto::submenu(
        menu_label(t, "about", "About"),
        {velto::about_item({std::string(kProductName), std::string(kAppVersion), {std::string(kAppMaker)}})});
    // The "App" label itself is not translated.
    velto::MenuEntry app = velto::submenu("App", {});
    app.children.push_back(std::move(about));
    app.children.push_back(velto::menu_separator());
    app.children.push_back(std::move(reload));
    app.children.push_back(velto::menu_separator());
    app.children.push_back(menu_item("cut", menu_label(t, "cut", "Cut"), "CmdOrCtrl+X"));
    app.children.push_back(menu_item("copy", menu_label(t, "copy", "Copy"), "CmdOrCtrl+C"));
    app.children.push_back(menu_item("paste", menu_label(t, "paste", "Paste"), "CmdOrCtrl+V"));
    app.children.push_back(menu_item("selectAll", menu_label(t, "selectAll", "Select All"), "CmdOrCtrl+A"));
    app.children.push_back(velto::menu_separator());
    app.children.push_back(std::move(quit));
    // The items sit under a root entry with an empty label.
    return velto::submenu("", {std::move(app)});
}

void handle_menu_event(const velto::AppHandle& app, const velto::MenuEvent& event) {
    const std::string& id = event.id;
    // A default-constructed result holds success, so quit and unknown ids add no failure record.
    std::expected<void, std::string> done;
    if (id == "reload") {
        // With no main window the click does nothing and logs nothing.
        if (!velto::has_window(app, kMainWindow)) return;
        done = velto::evaluate_script(app, kMainWindow, "location.reload();");
    } else if (id == "cut" || id == "copy" || id == "paste" || id == "selectAll") {
        if (!velto::has_window(app, kMainWindow)) return;
        using velto::EditingCommand;
        // Anything in this branch that is not cut, copy or paste is selectAll.
        EditingCommand command = id == "cut"     ? EditingCommand::Cut
                                 : id == "copy"  ? EditingCommand::Copy
                                 : id == "paste" ? EditingCommand::Paste
                                                 : EditingCommand::SelectAll;
        done = velto::run_editing_command(app, kMainWindow, command);
    } else if (id == "quit") {
        velto::request_exit(app, 0);
    } else {
        velto::log_error(kLogTarget, "Unknown menu item: " + id);
    }
    if (!done) velto::log_error(kLogTarget, "Failed to run menu action " + id + ": " + done.error());
}

}  // namespace app_lib
