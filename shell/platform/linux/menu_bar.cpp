/*
 * Builds a window's GTK menu bar from a MenuEntry tree. check_menu walks the tree and rejects the
 * first item whose accelerator cannot be put in GTK's form. install_menu_bar replaces any earlier
 * bar and accelerator group and fills a new bar recursively through append_entries. Items report
 * their id through the given handler, an About entry opens a message dialog, and each signal's
 * data is freed by its closure's destroy notify.
 */
#include "platform/linux/web_window.hpp"

namespace velto::platform {
namespace {

// "CmdOrCtrl+Shift+Q" -> "<Control><Shift>q"; nothing when GTK cannot take it.
std::optional<std::string> gtk_accelerator(std::string_view accelerator) {
    // Each part before a '+' must be a known modifier, or the whole accelerator is refused; the
    // last part is the key, lowercased only when it is one character. For example, "Ctrl+F5" gives
    // "<Control>F5" and "Hyper+A" gives nothing. An empty string becomes an empty result, which
    // the parse below refuses.
    std::string result;
    std::size_t start = 0;
    while (true) {
        std::size_t plus = accelerator.find('+', start);
        std::string part(
            accelerator.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start));
        if (plus == std::string_view::npos) {
            result += part.size() == 1 ? std::string(1, static_cast<char>(std::tolower(part[0]))) : part;
            break;
        }
        if (part == "CmdOrCtrl" || part == "CommandOrControl" || part == "Ctrl" || part == "Control")
            result += "<Control>";
        else if (part == "Shift")
            result += "<Shift>";
        else if (part == "Alt" || part == "Option")
            result += "<Alt>";
        else if (part == "Super" || part == "Cmd" || part == "Command" || part == "Meta")
            result += "<Super>";
        else
            return std::nullopt;
        start = plus + 1;
    }
    // gtk_accelerator_parse leaves the key at 0 for a key name it does not know, such as
    // "Ctrl+Foo", and that is how such a key is refused.
    guint key = 0;
    GdkModifierType mods{};
    gtk_accelerator_parse(result.c_str(), &key, &mods);
    if (key == 0) return std::nullopt;
    return result;
}

// "&About" -> "_About": "&" marks the access key, "_" must be doubled for GTK.
std::string gtk_label(std::string_view label) {
    // A lone '&' becomes the underscore that marks the mnemonic, "&&" becomes a literal '&', and a
    // literal '_' is doubled; for example, "A_&B && C" becomes "A___B & C".
    std::string out;
    for (std::size_t i = 0; i < label.size(); ++i) {
        if (label[i] == '_')
            out += "__";
        else if (label[i] == '&' && i + 1 < label.size() && label[i + 1] == '&') {
            out += '&';
            ++i;
        } else if (label[i] == '&')
            out += '_';
        else
            out += label[i];
    }
    return out;
}

using ItemHandler = std::function<void(const std::string& id)>;

// Recurses depth-first into children and stops at the first invalid accelerator anywhere in the
// tree; an item with an empty accelerator passes.
std::expected<void, std::string> check_entries(const std::vector<MenuEntry>& entries) {
    for (const auto& entry : entries) {
        if (!entry.accelerator.empty() && !gtk_accelerator(entry.accelerator))
            return std::unexpected("invalid accelerator `" + entry.accelerator + "` for menu item " + entry.id);
        if (auto checked = check_entries(entry.children); !checked) return checked;
    }
    return {};
}

// Per-item data owned by the activate signal; it holds its own copy of the handler and the id, so
// it does not depend on the caller's arguments staying alive.
struct ItemData {
    ItemHandler on_item;
    std::string id;
};

struct AboutData {
    AboutMetadata metadata;
    GtkWindow* parent;
};

void on_item_activate(GtkMenuItem*, gpointer data) {
    auto* item = static_cast<ItemData*>(data);
    if (item->on_item) item->on_item(item->id);
}

// GTK 3 message dialogs draw no icon of their own: the system's information icon, in its
// full-colour form where the theme has one.
GtkWidget* information_icon() {
    GtkIconTheme* theme = gtk_icon_theme_get_default();
    const char* name =
        gtk_icon_theme_has_icon(theme, "dialog-information") ? "dialog-information" : "dialog-information-symbolic";
    return gtk_image_new_from_icon_name(name, GTK_ICON_SIZE_DIALOG);
}

void on_about_activate(GtkMenuItem*, gpointer data) {
    auto* about = static_cast<AboutData*>(data);
    std::string title = "About " + about->metadata.name;
    // The dialog is destroyed together with its parent window.
    GtkWidget* dialog = gtk_message_dialog_new(about->parent, GTK_DIALOG_DESTROY_WITH_PARENT, GTK_MESSAGE_INFO,
                                               GTK_BUTTONS_OK, "%s", about_text(about->metadata).c_str());
    // gtk_message_dialog_set_image is deprecated in GTK 3, so its deprecation warning is silenced
    // around this one call.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gtk_message_dialog_set_image(GTK_MESSAGE_DIALOG(dialog), information_icon());
    G_GNUC_END_IGNORE_DEPRECATIONS
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    // Any response, including closing the dialog, destroys it, so each activation creates and
    // frees its own dialog.
    g_signal_connect(dialog, "response", G_CALLBACK(gtk_widget_destroy), nullptr);
    gtk_widget_show_all(dialog);
}

void append_entries(const ItemHandler& on_item, GtkMenuShell* shell, const std::vector<MenuEntry>& entries,
                    GtkAccelGroup* accelerators, GtkWindow* window) {
    for (const auto& entry : entries) {
        GtkWidget* widget = nullptr;
        switch (entry.kind) {
            case MenuEntry::Kind::Separator: widget = gtk_separator_menu_item_new(); break;
            case MenuEntry::Kind::Submenu: {
                widget = gtk_menu_item_new_with_mnemonic(gtk_label(entry.label).c_str());
                GtkWidget* menu = gtk_menu_new();
                // Every submenu shares the window's single accelerator group, so shortcuts work at
                // any depth.
                gtk_menu_set_accel_group(GTK_MENU(menu), accelerators);
                append_entries(on_item, GTK_MENU_SHELL(menu), entry.children, accelerators, window);
                gtk_menu_item_set_submenu(GTK_MENU_ITEM(widget), menu);
                break;
            }
            case MenuEntry::Kind::About:
                widget = gtk_menu_item_new_with_mnemonic(gtk_label(entry.label).c_str());
                g_signal_connect_data(
                    widget, "activate", G_CALLBACK(on_about_activate), new AboutData{entry.about, window},
                    [](gpointer data, GClosure*) { delete static_cast<AboutData*>(data); }, GConnectFlags{});
                break;
            case MenuEntry::Kind::Item: {
                widget = gtk_menu_item_new_with_mnemonic(gtk_label(entry.label).c_str());
                gtk_widget_set_name(widget, entry.id.c_str());
                g_signal_connect_data(
                    widget, "activate", G_CALLBACK(on_item_activate), new ItemData{on_item, entry.id},
                    [](gpointer data, GClosure*) { delete static_cast<ItemData*>(data); }, GConnectFlags{});
                // An empty or unusable accelerator gives nothing here, and the item gets no
                // shortcut. Unusable ones are reported only by check_menu.
                if (auto accelerator = gtk_accelerator(entry.accelerator)) {
                    guint key = 0;
                    GdkModifierType mods{};
                    gtk_accelerator_parse(accelerator->c_str(), &key, &mods);
                    // GTK_ACCEL_VISIBLE shows the shortcut next to the item's label.
                    gtk_widget_add_accelerator(widget, "activate", accelerators, key, mods, GTK_ACCEL_VISIBLE);
                }
                break;
            }
        }
        gtk_menu_shell_append(shell, widget);
    }
}

}  // namespace

std::expected<void, std::string> check_menu(const MenuEntry& menu) { return check_entries(menu.children); }

// Can be called again on the same window. The old bar is destroyed, and the old accelerator group
// is detached and released before new ones are made, so the old menu's shortcuts stop working.
void install_menu_bar(WebWindow* window, const MenuEntry& menu, std::function<void(const std::string& id)> on_item) {
    if (window->menu_bar != nullptr) gtk_widget_destroy(window->menu_bar);
    if (window->accelerators != nullptr) {
        gtk_window_remove_accel_group(window->window, window->accelerators);
        g_object_unref(window->accelerators);
    }
    window->accelerators = gtk_accel_group_new();
    gtk_window_add_accel_group(window->window, window->accelerators);
    window->menu_bar = gtk_menu_bar_new();
    append_entries(on_item, GTK_MENU_SHELL(window->menu_bar), menu.children, window->accelerators, window->window);
    // Packed without expanding or filling, so the bar keeps its natural height.
    gtk_box_pack_start(window->layout, window->menu_bar, FALSE, FALSE, 0);
    gtk_widget_show_all(window->menu_bar);
}

}  // namespace velto::platform
