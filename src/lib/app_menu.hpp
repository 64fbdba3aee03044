#pragma once
// The native application menu: labels from optional translation files, and its actions.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app.hpp"
#include "menu.hpp"

namespace app_lib {

// "src/locales/<locale>.json" beside the executable; an empty object when it cannot be read.
nlohmann::json load_translations(const velto::AppHandle& app, const std::string& locale);

// The translated label of `key`, or `english` when the translations hold no text for it.
std::string menu_label(const nlohmann::json& translations, std::string_view key, std::string_view english);

// App > About, Reload, Cut, Copy, Paste, Select All, Quit.
velto::MenuEntry build_app_menu(const nlohmann::json& translations);

void handle_menu_event(const velto::AppHandle& app, const velto::MenuEvent& event);

}  // namespace app_lib
