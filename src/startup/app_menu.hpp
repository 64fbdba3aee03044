#pragma once
// The native application menu: labels from optional translation files, and its actions.

#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "app/app.hpp"
#include "app/menu.hpp"

namespace app_lib {

// Larger than any menu translation: such a file is not read.
inline constexpr std::uintmax_t kMaxTranslationFileSize = 1024 * 1024;

// "src/locales/<locale>.json" beside the executable; an empty object when it cannot be read.
// Only a regular file of at most `kMaxTranslationFileSize` bytes is read, never through a
// link, and reading never blocks.
nlohmann::json load_translations(const velto::AppHandle& app, const std::string& locale);

// The JSON value of a translation file's text; an empty object when it is not UTF-8 JSON.
nlohmann::json parse_translations(std::string_view text);

// The translated label of `key`, or `english` when the translations hold no text for it.
std::string menu_label(const nlohmann::json& translations, std::string_view key, std::string_view english);

// App > About, Reload, Cut, Copy, Paste, Select All, Quit.
velto::MenuEntry build_app_menu(const nlohmann::json& translations);

void handle_menu_event(const velto::AppHandle& app, const velto::MenuEvent& event);

}  // namespace app_lib
