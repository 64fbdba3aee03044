#pragma once
// The application menu: a model the platform turns into a menu bar, and its events.

#include <expected>
#include <functional>
#include <string>
#include <vector>

namespace velto {

struct AppHandle;

struct AboutMetadata {
    std::string name;
    std::string version;
    std::vector<std::string> authors;
};

struct MenuEntry {
    enum class Kind { Item, Separator, Submenu, About };
    Kind kind = Kind::Item;
    std::string id;           // the item's id, sent with its event
    std::string label;        // "&" marks the access key
    std::string accelerator;  // "CmdOrCtrl+Q", "F5", or empty
    std::vector<MenuEntry> children;
    AboutMetadata about;  // for Kind::About
};

MenuEntry menu_item(std::string id, std::string label, std::string accelerator);
MenuEntry menu_separator();
MenuEntry submenu(std::string label, std::vector<MenuEntry> children);
MenuEntry about_item(AboutMetadata metadata);

struct MenuEvent {
    std::string id;
};

using MenuEventHandler = std::function<void(const AppHandle& app, const MenuEvent& event)>;

// Checks the menu (accelerators included) and shows it in every window's menu bar.
std::expected<void, std::string> set_app_menu(const AppHandle& app, MenuEntry menu);
void on_menu_event(const AppHandle& app, MenuEventHandler handler);

// The standard About box text: "Name: ...\nVersion: ...\nAuthors: ...\n".
std::string about_text(const AboutMetadata& metadata);

}  // namespace velto
