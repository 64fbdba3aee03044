// A menu translation file's text through the reader into the menu the setup step installs.

#include "fuzz_check.hpp"
#include "startup/app_menu.hpp"
#include "text/utf8.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nlohmann::json translations = app_lib::parse_translations(fuzz_text(data, size));
    velto::MenuEntry menu = app_lib::build_app_menu(translations);
    fuzz_require(menu.children.size() == 1 && menu.children[0].label == "App", "one submenu, never translated");
    const auto& items = menu.children[0].children;
    fuzz_require(items.size() == 10, "the menu keeps its entries");
    for (const velto::MenuEntry& item : items) {
        if (item.kind == velto::MenuEntry::Kind::Separator) continue;
        fuzz_require(velto::is_valid_utf8(item.label), "a label is UTF-8");
    }
    // Only a JSON string under the item's key replaces the English label.
    auto reload = translations.is_object() ? translations.find("reload") : translations.end();
    bool translated = translations.is_object() && reload != translations.end() && reload->is_string();
    fuzz_require(items[2].label == (translated ? reload->get<std::string>() : std::string("Reload")),
                 "the reload label is its translation or English");
    return 0;
}
