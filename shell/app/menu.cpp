/*
 * Builds the menu model with small factory functions, formats the About box text and stores the
 * menu event handler in the application state. Each factory fills one MenuEntry and leaves every
 * other field at its default, so a plain item keeps Kind::Item and a separator carries nothing but
 * its kind.
 */
#include "app/menu.hpp"

#include "app/app_state.hpp"

namespace velto {

MenuEntry menu_item(std::string id, std::string label, std::string accelerator) {
    MenuEntry entry;
    entry.id = std::move(id);
    entry.label = std::move(label);
    entry.accelerator = std::move(accelerator);
    return entry;
}

MenuEntry menu_separator() {
    MenuEntry entry;
    entry.kind = MenuEntry::Kind::Separator;
    return entry;
}

MenuEntry submenu(std::string label, std::vector<MenuEntry> children) {
    MenuEntry entry;
    entry.kind = MenuEntry::Kind::Submenu;
    entry.label = std::move(label);
    entry.children = std::move(children);
    return entry;
}

MenuEntry about_item(AboutMetadata metadata) {
    MenuEntry entry;
    entry.kind = MenuEntry::Kind::About;
    entry.label = "&About";
    entry.about = std::move(metadata);
    return entry;
}

std::string about_text(const AboutMetadata& metadata) {
    std::string authors;
    // The separator goes before every author but the first, so {"A", "B"} gives "A, B", and no
    // authors leave nothing after "Authors: ".
    for (const auto& author : metadata.authors) authors += (authors.empty() ? "" : ", ") + author;
    return "Name: " + metadata.name + "\nVersion: " + metadata.version + "\nAuthors: " + authors + "\n";
}

// Replaces any handler set before.
void on_menu_event(const AppHandle& app, MenuEventHandler handler) { app.state->menu_handler = std::move(handler); }

}  // namespace velto
